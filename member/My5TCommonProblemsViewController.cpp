#include "member/My5TCommonProblemsViewController.h"

#include "core/language/Language.h"

void My5TCommonProblemsViewController::viewDidLoad() {
    ParentController::viewDidLoad();
    setTitle(Language::text(kTitleKey, ""));
}
