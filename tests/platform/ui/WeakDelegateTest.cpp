#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"

using namespace ui;

namespace {

// A screen that is its table's data source through a private base, as screens are.
class Screen : public ViewController, private TableViewDataSource {
public:
    void attach(TableView& table) { table.setDataSource(this); }
    TableViewDataSource* asDataSource() { return this; }
    int numberOfRows(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override { return nullptr; }
};

// A cell-like view that is a field's delegate.
class FieldOwner : public View, public TextFieldDelegate {};

// A plain object that is no SharedDelegate: no slot can tell when it goes.
class LocalSource : public TableViewDataSource {
public:
    int numberOfRows(TableView&, int) override { return 1; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override { return nullptr; }
};

// The same source held by value where nothing shares it, as a test's stand-in is.
class ScopedSource : public LocalSource, public ScopedDelegate {};

// A view that makes itself its field's delegate in its constructor, before any shared_ptr
// holds it.
class EarlyOwner : public View, public TextFieldDelegate {
public:
    EarlyOwner() { field->setDelegate(this); }
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
};

// What a plain object (neither view nor controller) tells its owner, and one held by a
// shared_ptr that tells it through a private base, as a bill being paid does.
class Listener : public virtual Delegate {
public:
    virtual void heard() = 0;
};

class Bill : public SharedDelegate<Bill>, private Listener {
public:
    Listener* asListener() { return this; }
    std::function<void()> onHeard;
    int heardCount = 0;

private:
    void heard() override {
        ++heardCount;
        if (onHeard) onHeard();
    }
};

}  // namespace

TEST(WeakDelegateTest, AScreenOrViewThatGoesLeavesItsSlotsEmpty) {
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    auto screen = std::make_shared<Screen>();
    screen->attach(*table);
    EXPECT_EQ(table->dataSource(), screen->asDataSource());
    screen.reset();
    EXPECT_EQ(table->dataSource(), nullptr) << "no owner clears it by hand";
    table->reloadData();  // asks nobody

    auto field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    auto owner = std::make_shared<FieldOwner>();
    field->setDelegate(owner.get());
    EXPECT_EQ(field->delegate(), owner.get());
    owner.reset();
    EXPECT_EQ(field->delegate(), nullptr);
}

// A slot could not tell when such an object goes: setting one is a fault, seen at once rather
// than as a call into an object long gone.
TEST(WeakDelegateDeathTest, SettingAnObjectNoSharedPointerHoldsAborts) {
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    auto field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"a plain object on the stack",
         [&] {
             LocalSource onStack;
             table->setDataSource(&onStack);
         }},
        {"a view on the stack",
         [&] {
             FieldOwner onStack;
             field->setDelegate(&onStack);
         }},
        {"a view in its own constructor", [] { std::make_shared<EarlyOwner>(); }},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(c.set(), "not held by a std::shared_ptr") << c.name;
    }
    table->setDataSource(nullptr);
    EXPECT_EQ(table->dataSource(), nullptr) << "clearing a slot is no fault";
}

TEST(WeakDelegateTest, AnObjectHeldByValueLeavesItsSlotsEmptyOnceItGoes) {
    auto table = std::make_shared<TableView>(Rect(0, 0, 320, 200));
    auto source = std::make_unique<ScopedSource>();
    table->setDataSource(source.get());
    EXPECT_EQ(table->dataSource(), source.get());
    auto copy = std::make_unique<ScopedSource>(*source);
    source.reset();
    EXPECT_EQ(table->dataSource(), nullptr) << "no owner clears it by hand";
    table->setDataSource(copy.get());
    EXPECT_EQ(table->dataSource(), copy.get()) << "a copy goes when it goes, not with the first";
}

TEST(WeakDelegateTest, TheSlotIsEmptyWhileItsObjectIsBeingDestroyed) {
    // A view whose destructor asks its field, as a view tearing down its parts would.
    struct Asking : View, TextFieldDelegate {
        std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect(0, 0, 10, 10));
        TextFieldDelegate** seen = nullptr;
        ~Asking() override { *seen = field->delegate(); }
    };
    TextFieldDelegate* seen = reinterpret_cast<TextFieldDelegate*>(1);
    auto asking = std::make_shared<Asking>();
    asking->seen = &seen;
    asking->field->setDelegate(asking.get());
    asking.reset();
    EXPECT_EQ(seen, nullptr);
}

TEST(WeakDelegateTest, AnyObjectHeldByASharedPointerLeavesItsSlotEmptyOnceItGoes) {
    auto bill = std::make_shared<Bill>();
    WeakDelegate<Listener> slot = bill->asListener();
    EXPECT_EQ(slot.get(), bill->asListener());
    ASSERT_TRUE(slot.lock());
    slot.lock()->heard();
    EXPECT_EQ(bill->heardCount, 1);
    bill.reset();
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_FALSE(slot.lock()) << "nobody is called once it has gone";
}

TEST(WeakDelegateTest, ALockedObjectLivesThroughACallThatDropsItsLastOwner) {
    auto bill = std::make_shared<Bill>();
    std::weak_ptr<Bill> watch = bill;
    WeakDelegate<Listener> slot = bill->asListener();
    bill->onHeard = [&] { bill.reset(); };
    if (auto listener = slot.lock()) {
        listener->heard();
        EXPECT_FALSE(watch.expired()) << "kept until the call is over";
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(slot.get(), nullptr);
}
