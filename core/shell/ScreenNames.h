#pragma once

// The screens of the layers above core that core opens, by the class names those layers
// register them under (ui::ControllerRegistry): start-up makes the tab roots, the scan button
// the scanner, the developer's launcher the booking screens, the settings screen the FAQ. Core
// neither includes nor links the layers that own them.
namespace ScreenNames {

inline constexpr const char* kHomePage = "HomePageViewController";
inline constexpr const char* kOfficeLocations = "OfficeLocationViewController";
inline constexpr const char* kEvents = "EventsViewController";
inline constexpr const char* kMemberCentre = "MyQNViewController";
inline constexpr const char* kServices = "ServiceViewController";
inline constexpr const char* kHeadlines = "HeadlinesViewController";
inline constexpr const char* kScanner = "QNScanViewController";
inline constexpr const char* kMeetingRoom = "MeetingRoomViewController";
inline constexpr const char* kBookOffice = "BookOfficeViewController";
inline constexpr const char* kBookTour = "BookTourViewController";
inline constexpr const char* kRepairReport = "RepairReportViewController";
// The member centre's FAQ, opened from the settings screen.
inline constexpr const char* kFaq = "My5TCommonProblemsViewController";

// Every name above: the program must register each of them before it launches.
inline constexpr const char* kAll[] = {kHomePage,   kOfficeLocations, kEvents,       kMemberCentre,
                                       kServices,   kHeadlines,       kScanner,      kMeetingRoom,
                                       kBookOffice, kBookTour,        kRepairReport, kFaq};

}  // namespace ScreenNames
