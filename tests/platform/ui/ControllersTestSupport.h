#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "ui/AlertQueue.h"
#include "ui/Application.h"
#include "ui/FirstResponder.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

// Base of the controllers' tests: the controls' base (a cold start of the toolkit, the fixed
// text measurer, resources from this test folder) with helpers for windows.
class ControllersTest : public ControlsTest {
protected:
    // A visible key window showing `root`.
    static std::shared_ptr<ui::Window> show(std::shared_ptr<ui::ViewController> root) {
        auto window = ui::Window::make();
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        return window;
    }
};

// A 320 x 440 table under a 64 pt bar in a visible key window; `Rows` is its data source and
// delegate, let go before the table is. The rows are loaded at the start unless a fixture that
// loads them in each case (the table's own first load is a case) says otherwise.
template <class Rows>
class TableInWindowTest : public ControllersTest {
protected:
    void SetUp() override {
        ControllersTest::SetUp();
        window = ui::Window::make();
        window->makeKeyAndVisible();
        table = std::make_shared<ui::TableView>(ui::Rect(0, 64, 320, 440));
        window->addSubview(table);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        if (loadsRowsAtStart) table->reloadData();
    }
    void TearDown() override {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
        ControllersTest::TearDown();
    }

    bool loadsRowsAtStart = true;

public:  // for the cases of a table, which act on the fixture
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TableView> table;
    Rows rows;
};

// A controller that writes down every lifecycle call as "<name>.<call>".
class RecordingController : public ui::ViewController {
public:
    RecordingController(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name)), log_(std::move(log)) {}
    const std::string& name() const { return name_; }

protected:
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool animated) override { note(animated ? "willAppear*" : "willAppear"); }
    void viewDidAppear(bool animated) override { note(animated ? "didAppear*" : "didAppear"); }
    void viewWillDisappear(bool animated) override {
        note(animated ? "willDisappear*" : "willDisappear");
    }
    void viewDidDisappear(bool animated) override {
        note(animated ? "didDisappear*" : "didDisappear");
    }
    void willMoveToParent(ui::ViewController* parent) override {
        note(parent ? "willMove" : "willLeave");
    }
    void didMoveToParent(ui::ViewController* parent) override {
        note(parent ? "didMove" : "didLeave");
    }

private:
    void note(const std::string& call) { log_->push_back(name_ + "." + call); }
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};
