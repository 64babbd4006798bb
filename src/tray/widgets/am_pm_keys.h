// A and P in the AM/PM part of a time field on the 12-hour clock. The field
// itself takes a typed letter only as the start of the locale's AM or PM
// text and throws it away when the focus leaves, so the time went back.
#pragma once

class QDateTimeEdit;

namespace tagvale {

// In the AM/PM section of `field`, A chooses AM and P chooses PM (either
// letter case), keeping the hour on the clock face; the section stays
// selected. Other keys and sections work as before.
void InstallAmPmKeys(QDateTimeEdit& field);

}  // namespace tagvale
