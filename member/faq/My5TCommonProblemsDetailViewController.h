#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "core/widgets/ParentController.h"
#include "member/faq/My5TAnswerView.h"
#include "member/faq/My5TQuestionView.h"
#include "ui/ScrollView.h"

// One question and its answer as two speech bubbles, the question left, the answer right. The
// list hands the entry in `myDict`; a long answer scrolls.
class My5TCommonProblemsDetailViewController : public ParentController {
public:
    static constexpr const char* kTitleKey = "myqnpage.tablecell.faqdetail.title";

    nlohmann::json myDict = nlohmann::json::object();

    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<My5TQuestionView> questionView;
    std::shared_ptr<My5TAnswerView> answerView;

protected:
    void viewDidLoad() override;

private:
    void initQusetionView();
    void initAnswerView();
};
