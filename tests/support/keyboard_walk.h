// What a keyboard and a screen reader find in a window: the controls with
// the names assistive technology reads for them, and the order in which Tab
// visits them. Needs a QApplication; the window must be shown and active.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>
#include <vector>

namespace tagvale::test {

struct AccessibleControl {
  QString objectName;
  QAccessible::Role role;
  QString name;
};

// The roles of things a user operates (separators, labels and panes are not).
inline bool IsControlRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Document:
      return true;
    default:
      return false;
  }
}

namespace detail {

// A control, or a text the keyboard can reach (a page to read and scroll).
inline bool IsControl(QAccessibleInterface& accessible) {
  if (IsControlRole(accessible.role())) return true;
  const auto* widget = qobject_cast<const QWidget*>(accessible.object());
  return accessible.role() == QAccessible::StaticText && widget != nullptr &&
         (widget->focusPolicy() & Qt::TabFocus) != 0;
}

inline void CollectControls(QAccessibleInterface& parent, std::vector<AccessibleControl>& found) {
  for (int i = 0; i < parent.childCount(); ++i) {
    QAccessibleInterface* child = parent.child(i);
    if (child == nullptr) continue;
    if (IsControl(*child)) {
      const QObject* object = child->object();
      found.push_back({object != nullptr ? object->objectName() : QString(), child->role(),
                       child->text(QAccessible::Name)});
    }
    // The rows and cells of a list, and a drop-down box's list, are their
    // content, not controls of their own.
    if (!IsControl(*child)) {
      CollectControls(*child, found);
    }
  }
}

}  // namespace detail

// Every control under `window`, shown or hidden, with the name a screen
// reader announces for it.
inline std::vector<AccessibleControl> AccessibleControls(QWidget& window) {
  std::vector<AccessibleControl> found;
  if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window)) {
    detail::CollectControls(*root, found);
  }
  return found;
}

// The widgets Tab gives the focus to, from the one that has it now until it
// comes back there (at most `limit` presses), by object name, or by
// accessible name where they have none. A control that Tab walks through in
// parts (a time field's sections) is listed once.
inline QStringList TabOrder(int limit = 40) {
  QStringList visited;
  QWidget* first = QApplication::focusWidget();
  for (QWidget* focus = first; focus != nullptr && limit-- > 0;) {
    QString name = focus->objectName();
    if (name.isEmpty()) {
      if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focus)) {
        name = accessible->text(QAccessible::Name);
      }
    }
    if (visited.isEmpty() || visited.back() != name) visited.append(name);
    QTest::keyClick(focus, Qt::Key_Tab);
    focus = QApplication::focusWidget();
    if (focus == first) break;
  }
  return visited;
}

// Alt and `key` pressed in `window` as on a keyboard. A button's mnemonic
// shows the button pressed for a moment before it clicks it: that is waited
// for, so the command has run on return.
inline void PressMnemonic(QWidget& window, Qt::Key key) {
  QTest::keyClick(window.windowHandle(), key, Qt::AltModifier);
  const QDeadlineTimer deadline(10000);
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    while (button->isDown() && !deadline.hasExpired()) QTest::qWait(10);
  }
}

}  // namespace tagvale::test
