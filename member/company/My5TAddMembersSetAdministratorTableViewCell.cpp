/*
 * Builds the administrator row: a caption from the language table on the left and a switch at the
 * right. The switch is tagged kSwitchTag so the form finds it with viewWithTag when it saves.
 */
#include "member/company/My5TAddMembersSetAdministratorTableViewCell.h"

#include "core/language/Language.h"
#include "core/util/QNColor.h"
#include "ui/Screen.h"

My5TAddMembersSetAdministratorTableViewCell::My5TAddMembersSetAdministratorTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {
    // The row draws its own caption; the standard label would lie over its parts.
    textLabel()->setHidden(true);
    double width = ui::Screen::main().width();
    // The caption stops 80 short of the right edge, which leaves room for the 45 wide switch
    // placed 60 from the edge.
    titleLable = std::make_shared<ui::Label>(ui::Rect(10, 5, width - 80, 30));
    titleLable->setFont(ui::Font::system(14));
    titleLable->setText(Language::text("user.set admin", ""));
    contentView()->addSubview(titleLable);

    setAdministratorSwitch = std::make_shared<ui::Switch>(ui::Rect(width - 60, 6, 45, 25));
    // This tag is the only way the form reaches the switch. Without it the form counts the member
    // as ordinary.
    setAdministratorSwitch->setTag(kSwitchTag);
    setAdministratorSwitch->setName("setAdministratorSwitch");
    setAdministratorSwitch->setOnTintColor(QNColor::deepOrangeColor());
    contentView()->addSubview(setAdministratorSwitch);
}
