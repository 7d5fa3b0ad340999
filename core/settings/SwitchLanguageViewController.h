#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/IndexPath.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The interface language, Chinese or English, opened from the older settings list. The check
// mark starts on the current language; "保存" applies the marked one and goes back. Texts on
// screen change as each screen next looks them up.
class SwitchLanguageViewController : public ui::ViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
public:
    SwitchLanguageViewController() = default;

    std::shared_ptr<ui::TableView> languageTableView;
    std::vector<std::string> tableItems;
    std::optional<ui::IndexPath> lastSelectedIndexPath;

    // Applies the marked language ("zh" when none is marked) and pops the screen.
    void selectSaveButton();

    // ui::TableViewDataSource, ui::TableViewDelegate.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& table, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void addNavigationRightBarButtonItem();
    void addLanguageTableView();
};
