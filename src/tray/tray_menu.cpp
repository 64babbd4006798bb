/*
 * Builds the tray menu once, in its constructor, and paints a picture bar with a caption in a
 * margin kept free at its left. The picture is stretched to the menu's height at each paint, while
 * the highlight colours go into the palette for the base class to use.
 */
#include "tray/tray_menu.h"

#include <QPainter>
#include <QPalette>

#include "tray/widgets/program_resources.h"

namespace tagvale {

namespace {

// White bold 10 points; where Tahoma is missing the nearest sans-serif font.
QFont SideBarFont() {
  QFont font;
  font.setFamilies(
      {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(10);
  font.setBold(true);
  return font;
}

}  // namespace

TrayMenu::TrayMenu() {
  // Must come before the load below, which reads a ":/" resource path.
  InitProgramResources();
  setAccessibleName(QStringLiteral("Tagvale"));
  sideBar_.load(QString::fromLatin1(kSideBarPicture));
  setContentsMargins(kSideBarWidth, 0, 0, 0);
  QPalette colours = palette();
  colours.setColor(QPalette::Highlight, QColor::fromRgb(kSelectedColour));
  colours.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(colours);

  schedule_ = addAction(QStringLiteral("Schedule"));
  tagOnArrival_ = addAction(QStringLiteral("Tag new files as they arrive"));
  collections_ = addAction(QStringLiteral("MP3 Collections"));
  runNow_ = addAction(QStringLiteral("Run Now"));
  help_ = addAction(QStringLiteral("Help"));
  addSeparator();
  shutDown_ = addAction(QStringLiteral("Shut Down"));
  addSeparator();
  version_ = addAction(QStringLiteral("Version"));
  version_->setEnabled(false);
}

void TrayMenu::paintEvent(QPaintEvent* event) {
  QMenu::paintEvent(event);
  QPainter painter(this);
  const QRect bar(0, 0, kSideBarWidth, height());
  painter.drawPixmap(bar, sideBar_);
  // The caption runs upwards from the bottom of the bar.
  painter.translate(0, height());
  // After the move and this turn, x runs up the bar and y across it to the right: with a height of
  // 200, the text's rectangle reaches from 8 pixels above the bottom to 8 below the top.
  painter.rotate(-90);
  painter.setPen(Qt::white);
  painter.setFont(SideBarFont());
  painter.drawText(QRect(8, 0, height() - 16, kSideBarWidth), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Tagvale"));
}

}  // namespace tagvale
