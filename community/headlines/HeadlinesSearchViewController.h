#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "community/headlines/HeadlinesSearchContentView.h"
#include "community/headlines/HeadlinesSearchView.h"
#include "core/gateway/QNRequestManager.h"
#include "core/util/RequestSequence.h"
#include "core/widgets/CustomBGImageView.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The headline search: a search bar over the panel of hot words the gateway suggests. A typed
// word (the search button) or a tapped hot word asks for the matching headlines, which replace
// the panel with a list of results; a result opens the headline's page. Once a search has run
// the panel stays hidden. Only the latest search's answer is shown.
class HeadlinesSearchViewController : public ui::ViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    static constexpr const char* kHotWordService = "QN_APP_HOT_SEARCH";
    static constexpr const char* kSearchService = "QN_APP_HOT_SEARCH_LIST";

    std::shared_ptr<HeadlinesSearchView> searchView;
    std::shared_ptr<HeadlinesSearchContentView> searchContentView;
    std::shared_ptr<ui::TableView> myTable;
    std::shared_ptr<CustomBGImageView> myBGImageView;
    nlohmann::json param = nlohmann::json::object();
    nlohmann::json hotWordDataSource = nlohmann::json::array();
    nlohmann::json dataSource = nlohmann::json::array();

    void requestHotSearchData();
    void searchHotWord(ui::Button& button);

    // Table.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& table, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // Each request's overlay comes with its answer, which hides it.
    using Overlay = std::shared_ptr<ui::ProgressHUD>;
    void didAnswerHotWords(const Overlay& overlay, const RequestOperation& operation,
                           QNRequestManager::Answer answer);
    void didFailHotWords(const Overlay& overlay, const RequestOperation* operation,
                         const foundation::Error& error);
    void didAnswerSearch(uint64_t search, std::string word, const Overlay& overlay,
                         const RequestOperation& operation, QNRequestManager::Answer answer);
    void didFailSearch(uint64_t search, const Overlay& overlay, const RequestOperation* operation,
                       const foundation::Error& error);

    RequestSequence searches_;
};
