/*
 * Filters a time field's key presses so that A or P in the AM/PM section rewrites the time at
 * once; everything else passes on to the field.
 */
#include "tray/widgets/am_pm_keys.h"

#include <QDateTimeEdit>
#include <QKeyEvent>

namespace tagvale {
namespace {

class AmPmKeysFilter final : public QObject {
 public:
  explicit AmPmKeysFilter(QDateTimeEdit& field) : QObject(&field), field_(field) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress ||
        field_.currentSection() != QDateTimeEdit::AmPmSection) {
      return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift is let through for capital letters; a shortcut such as Ctrl+A stays with the field.
    if ((key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier) {
      return false;
    }
    const QString letter = key->text().toUpper();
    if (letter != QLatin1String("A") && letter != QLatin1String("P")) return false;
    const QTime time = field_.time();
    // The hour modulo 12 drops the old half of the day: 23 with A gives 11, 0 with P gives 12.
    const int hour = time.hour() % 12 + (letter == QLatin1String("P") ? 12 : 0);
    field_.setTime(QTime(hour, time.minute(), time.second(), time.msec()));
    field_.setSelectedSection(QDateTimeEdit::AmPmSection);
    return true;
  }

 private:
  QDateTimeEdit& field_;
};

}  // namespace

void InstallAmPmKeys(QDateTimeEdit& field) {
  field.installEventFilter(new AmPmKeysFilter(field));  // owned by the field
}

}  // namespace tagvale
