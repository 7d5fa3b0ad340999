#pragma once

// The home page as start-up sees it. When the app returns to the foreground with the home page
// on top, start-up asks it for its banner again and to refill its city and site rows; the home
// page lives in sites/, above core, so start-up reaches it through this.
class HomePageRefreshing {
public:
    virtual ~HomePageRefreshing() = default;
    virtual void prepareCityAndProjectList() = 0;
};
