#pragma once

// Hears the fold button of the site page's title row.
class CellButtonDelegate {
public:
    virtual ~CellButtonDelegate() = default;
    virtual void cellButtonAction() = 0;
};
