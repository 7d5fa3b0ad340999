#include "meetings/market/ServiceDetailWebViewController.h"

#include "foundation/Json.h"
#include "meetings/market/ServiceVendorRecord.h"
#include "ui/Screen.h"

void ServiceDetailWebViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(foundation::Json::text(myDict, "navigation_name").value_or(""));
    initServiceDetailView();
}

void ServiceDetailWebViewController::initServiceDetailView() {
    double w = ui::Screen::main().width(), h = ui::Screen::main().height();
    detailView = FatherView::create<HeadlinesDetailView>({0, 0, w, h - 64});
    detailView->setName("vendorPage");
    view()->addSubview(detailView);
    // A null link is no address at all (never the text "null"), and the panel refuses anything
    // that is not http or https, so neither reaches the network.
    detailView->loadWebViewWithUrlString(ServiceVendorRecord::link(myDict));
}
