#pragma once

// The screens the member centre opens that other subsystems own (orders, community) or that
// stand beside it in this one, by the class names their layers register them under
// (ui::ControllerRegistry); the member centre links none of the layers they belong to.
namespace MemberCentreScreens {

inline constexpr const char* kNotices = "NoticesViewController";
inline constexpr const char* kMeetingOrders = "MyQNMeetingViewController";
inline constexpr const char* kShortRentOrders = "MyQNShortRentViewController";
inline constexpr const char* kLongRentOrders = "MyQNLongRentViewController";
inline constexpr const char* kVisits = "MyQNBookViewController";
inline constexpr const char* kFloorManagers = "MainFloorManagerViewController";
inline constexpr const char* kRepairReport = "RepairReportViewController";
inline constexpr const char* kEntryRecord = "MyQNEnterViewController";
inline constexpr const char* kBalances = "MyQNOrderAccountViewController";

// Every name above: the program must register each of them.
inline constexpr const char* kAll[] = {kNotices,        kMeetingOrders, kShortRentOrders,
                                       kLongRentOrders, kVisits,        kFloorManagers,
                                       kRepairReport,   kEntryRecord,   kBalances};

}  // namespace MemberCentreScreens
