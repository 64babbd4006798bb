// Runs `tagvale tags ...` in the test process and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/tags_command.h"

namespace tagvale::test {

struct TagsOutcome {
  int exitCode = -1;
  QString out;
  QString err;
};

// With the arguments as the system gives them: bytes.
inline TagsOutcome RunTagsOnBytes(const QList<QByteArray>& arguments) {
  TagsOutcome outcome;
  QTextStream out(&outcome.out);
  QTextStream err(&outcome.err);
  outcome.exitCode = RunTagsCommand(arguments, out, err);
  return outcome;
}

inline TagsOutcome RunTags(const QStringList& arguments) {
  QList<QByteArray> bytes;
  for (const QString& argument : arguments) bytes.append(QFile::encodeName(argument));
  return RunTagsOnBytes(bytes);
}

// The JSON array `tags show --json` prints for `files`.
inline QJsonArray ShowJson(const QStringList& files) {
  const TagsOutcome outcome = RunTags(QStringList{"show", "--json"} + files);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(outcome.out.toUtf8(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << outcome.out.toStdString();
  return document.array();
}

}  // namespace tagvale::test
