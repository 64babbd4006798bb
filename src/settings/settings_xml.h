// The settings file's bytes and its document: an XML 1.0 file in UTF-8 with a
// declaration, element text only, written without any indentation.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace tagvale {

// Builds the document from the file's bytes. Whitespace-only text between
// elements is dropped, so positions count elements only; the text of an
// element without child elements is kept whole, blanks included, and an
// empty element keeps the form it was written in ("<A></A>" or "<A/>"). Comments,
// processing instructions and attributes are not kept.
// Throws SettingsError for bytes that are not a well-formed document.
QDomDocument ReadSettingsXml(const QByteArray& bytes);

// The declaration naming version "1.0" and encoding "utf-8", then the document
// element with no whitespace added.
QByteArray WriteSettingsXml(const QDomDocument& document);

// True when every character of `text` may appear in an XML 1.0 document.
bool IsXmlText(const QString& text);

}  // namespace tagvale
