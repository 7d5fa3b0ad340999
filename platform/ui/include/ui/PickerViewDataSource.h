#pragma once

#include <string>
#include "ui/WeakDelegate.h"

namespace ui {

class PickerView;

// Where a picker's wheels and rows come from. Both counts are required.
class PickerViewDataSource : public virtual Delegate {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponents(PickerView& picker) = 0;
    virtual int numberOfRows(PickerView& picker, int component) = 0;
};

// What a picker asks and tells its owner. All optional.
class PickerViewDelegate : public virtual Delegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string titleForRow(PickerView&, int /*row*/, int /*component*/) { return {}; }
    // 0 or less: the wheels share the width equally.
    virtual double widthForComponent(PickerView&, int /*component*/) { return 0; }
    // A person turned a wheel to a new row (not sent for selectRow from code).
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
};

}  // namespace ui
