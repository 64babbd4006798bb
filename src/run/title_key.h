// The title a file name stands for, as the run sorts, numbers and titles it.
#pragma once

#include <QString>

namespace tagvale {

// Drops hyphens, digits and braces, then keeps the text before the first "."
// (empty when there is none), removing one leading blank before and after
// cutting: "01 - Intro.mp3" gives "Intro", "Mr. Smith.mp3" gives "Mr".
QString TitleKey(const QString& fileName);

}  // namespace tagvale
