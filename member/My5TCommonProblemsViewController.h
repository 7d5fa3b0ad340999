#pragma once

#include "core/widgets/ParentController.h"

// The FAQ list. For now it carries its title; the list and its loading come with its own work.
class My5TCommonProblemsViewController : public ParentController {
public:
    static constexpr const char* kTitleKey = "myqnpage.tablecell.faq.title";

protected:
    void viewDidLoad() override;
};
