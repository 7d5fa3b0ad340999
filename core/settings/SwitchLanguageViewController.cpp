/*
 * A language picker with two rows: tableItems holds the names and kCodes the language codes, at
 * the same indexes. The checkmark follows lastSelectedIndexPath, which is seeded from the current
 * language the first time that row is drawn. A tap moves the mark but changes nothing else. Only
 * the save button applies the marked language, then removes this screen from the navigation stack.
 */
#include "core/settings/SwitchLanguageViewController.h"

#include "core/language/Language.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/WeakCallback.h"

namespace {
constexpr const char* kCellIdentifier = "languageCell";
// The order must match tableItems: row 0 is Chinese, row 1 English.
const char* const kCodes[] = {Language::kChinese, Language::kEnglish};
}  // namespace

void SwitchLanguageViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    addNavigationRightBarButtonItem();
    addLanguageTableView();
}

void SwitchLanguageViewController::addNavigationRightBarButtonItem() {
    setTitle(Language::text("settingpage.tablecell.language.title", ""));
    auto button = std::make_shared<ui::Button>(ui::Rect(0, 0, 40, 25));
    button->setName("saveButton");
    button->titleLabel()->setFont(ui::Font::system(14));
    // The button text comes from a key and is read once, when the view loads.
    button->setTitle(Language::text("languagepage.navigationitem.rightbar.title", ""));
    button->addAction(ui::ControlEvent::TouchUpInside,
                      ui::weakCallback(this, &SwitchLanguageViewController::selectSaveButton));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(button));
}

void SwitchLanguageViewController::addLanguageTableView() {
    languageTableView =
        std::make_shared<ui::TableView>(ui::Rect(0, 0, ui::Screen::main().width(), 80));
    languageTableView->setName("languageTableView");
    languageTableView->setRowHeight(40);
    languageTableView->setBounces(false);
    languageTableView->setShowsVerticalScrollIndicator(false);
    languageTableView->setSeparatorStyle(ui::TableViewSeparatorStyle::SingleLine);
    languageTableView->setDataSource(this);
    languageTableView->setDelegate(this);
    // The items are set before the table is shown, since numberOfRows reads them.
    tableItems = {"中文", "English"};
    view()->addSubview(languageTableView);
}

int SwitchLanguageViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(tableItems.size());
}

std::shared_ptr<ui::TableViewCell> SwitchLanguageViewController::cellForRow(
    ui::TableView& table, ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier, [&] {
        auto made =
            std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, kCellIdentifier);
        // The tint gives the checkmark its grey.
        made->setTintColor(ui::Color::gray(2.0 / 3));
        return made;
    });
    cell->textLabel()->setText(tableItems[static_cast<size_t>(indexPath.row)]);
    bool current = Language::getLanguage() == kCodes[indexPath.row];
    // The seed is set only when nothing is marked yet, so a row the member tapped keeps the mark
    // on redraw.
    if (current && !lastSelectedIndexPath) lastSelectedIndexPath = indexPath;
    // The mark is also cleared on every other row, so a reused cell drops an old checkmark.
    bool marked = lastSelectedIndexPath && *lastSelectedIndexPath == indexPath;
    cell->setAccessoryType(marked ? ui::TableViewCellAccessoryType::Checkmark
                                  : ui::TableViewCellAccessoryType::None);
    return cell;
}

void SwitchLanguageViewController::didSelectRow(ui::TableView& table, ui::IndexPath indexPath) {
    table.deselectRow(indexPath, true);
    if (lastSelectedIndexPath) {
        // The old cell is unmarked only if it is on screen; cellForRow clears the mark on any cell
        // drawn later.
        if (auto old = table.cellForRowAtIndexPath(*lastSelectedIndexPath)) {
            old->setAccessoryType(ui::TableViewCellAccessoryType::None);
        }
    }
    if (auto cell = table.cellForRowAtIndexPath(indexPath)) {
        cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
    }
    lastSelectedIndexPath = indexPath;
}

void SwitchLanguageViewController::selectSaveButton() {
    // With nothing marked, row 0 applies, so Chinese is set; if English was current, row 1 was
    // seeded and English stays.
    int row = lastSelectedIndexPath ? lastSelectedIndexPath->row : 0;
    if (row == 1) {
        Language::setLanguage(Language::kEnglish);
    } else if (row == 0) {
        Language::setLanguage(Language::kChinese);
    }
    if (auto navigation = navigationController()) {
        // The screen removes itself from the stack rather than popping the top.
        navigation->removeViewController(shared_from_this(), true);
    }
}
