#include "settings/settings_xml.h"

#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "settings/settings_error.h"

namespace tagvale {

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

bool IsXmlWhitespace(QStringView text) {
  return std::ranges::all_of(
      text, [](QChar ch) { return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r'; });
}

// An element being read: whether it has element children, so that its
// whitespace-only text can be told to be layout rather than content, and
// where its start tag ended.
struct OpenElement {
  QDomElement element;
  qint64 startTagEnd = 0;
  bool hasChildElements = false;
};

void DropLayoutText(QDomElement& element) {
  QDomNode child = element.firstChild();
  while (!child.isNull()) {
    QDomNode next = child.nextSibling();
    if (child.isText() && IsXmlWhitespace(child.nodeValue())) element.removeChild(child);
    child = next;
  }
}

}  // namespace

QDomDocument ReadSettingsXml(const QByteArray& bytes) {
  QDomDocument document;
  QXmlStreamReader reader(bytes);
  std::vector<OpenElement> open;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        QDomElement element = document.createElement(reader.qualifiedName().toString());
        if (open.empty()) {
          document.appendChild(element);
        } else {
          open.back().hasChildElements = true;
          open.back().element.appendChild(element);
        }
        open.push_back({element, reader.characterOffset()});
        break;
      }
      case QXmlStreamReader::EndElement:
        if (open.back().hasChildElements) DropLayoutText(open.back().element);
        // "<A></A>" holds an empty text where "<A/>" holds nothing; kept
        // apart, a file is written back with the same bytes it was read from.
        if (!open.back().element.hasChildNodes() &&
            reader.characterOffset() != open.back().startTagEnd) {
          open.back().element.appendChild(document.createTextNode(QString()));
        }
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (!open.empty()) {
          open.back().element.appendChild(document.createTextNode(reader.text().toString()));
        }
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) {
    throw SettingsError(QStringLiteral("line %1, column %2: %3")
                            .arg(reader.lineNumber())
                            .arg(reader.columnNumber())
                            .arg(reader.errorString()));
  }
  return document;
}

QByteArray WriteSettingsXml(const QDomDocument& document) {
  QString text;
  QTextStream stream(&text);
  document.documentElement().save(stream, -1);
  stream.flush();
  return QByteArray(kDeclaration) + text.toUtf8();
}

bool IsXmlText(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit)) {
      if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return false;
      ++i;  // characters beyond U+FFFF are all allowed
      continue;
    }
    const bool control = unit < 0x20 && unit != 0x09 && unit != 0x0A && unit != 0x0D;
    if (control || QChar::isLowSurrogate(unit) || unit == 0xFFFE || unit == 0xFFFF) return false;
  }
  return true;
}

}  // namespace tagvale
