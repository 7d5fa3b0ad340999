#pragma once

// Hears the row a member confirmed with OK on a CustomPickerView.
class CustomPickerViewDelegate {
public:
    virtual ~CustomPickerViewDelegate() = default;
    virtual void selectOKButtonToRow(int row) = 0;
};
