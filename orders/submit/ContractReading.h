#pragma once

// Whether the member may agree to the lease contract yet: only once the end of a contract that
// loaded has been in view, by any scroll or at once when the contract fits its page. A page
// that never loaded (refused, failed, still loading) has no end to read, however it scrolls.
class ContractReading {
public:
    // The contract is shown: its content height and the height of the page showing it.
    void pageLoaded(double contentHeight, double pageHeight);
    // The page could not be shown; nothing more can be read.
    void pageFailed();
    // The page scrolled to `offset` from the top.
    void scrolled(double offset, double contentHeight, double pageHeight);

    bool isLoaded() const { return state_ == State::Loaded; }
    // Once true it stays true.
    bool canAgree() const { return endSeen_; }

private:
    enum class State { Waiting, Loaded, Failed };
    State state_ = State::Waiting;
    bool endSeen_ = false;
};
