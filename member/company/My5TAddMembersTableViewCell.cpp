/*
 * Lays out a form row: an 80 wide caption and a bordered text field that fills the rest of the
 * screen width. The controller sets the caption, tag, placeholder and keyboard for each row.
 */
#include "member/company/My5TAddMembersTableViewCell.h"

#include "core/util/QNColor.h"
#include "ui/Screen.h"

My5TAddMembersTableViewCell::My5TAddMembersTableViewCell(ui::TableViewCellStyle style,
                                                         std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    // The row draws its own caption; the standard label would lie over its parts.
    textLabel()->setHidden(true);
    titleLable = std::make_shared<ui::Label>(ui::Rect(10, 5, 80, 30));
    titleLable->setFont(ui::Font::system(14));
    contentView()->addSubview(titleLable);

    inputTextField =
        std::make_shared<ui::TextField>(ui::Rect(95, 5, ui::Screen::main().width() - 110, 30));
    inputTextField->setBorder(1, QNColor::borderColor());
    inputTextField->setCornerRadius(5);
    inputTextField->setReturnKeyType(ui::ReturnKeyType::Done);
    contentView()->addSubview(inputTextField);
}
