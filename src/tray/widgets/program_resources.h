// The pictures and pages compiled into the program (resources/tagvale.qrc).
#pragma once

#include <QIcon>
#include <QString>

namespace tagvale {

// Registers the compiled-in resources; a static library's resources are not
// registered by themselves. Safe to call more than once.
void InitProgramResources();

// The program's icon in every size it is drawn at (16 to 256 pixels).
QIcon ProgramIcon();

inline constexpr char kSideBarPicture[] = ":/pictures/menu-sidebar.png";
inline constexpr char kAlertPicture[] = ":/icons/tagvale-48.png";
inline constexpr char kHelpPageResource[] = ":/help/index.html";
inline constexpr char kWelcomePageUrl[] = "qrc:/help/welcome.html";

}  // namespace tagvale
