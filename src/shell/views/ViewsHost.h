#pragma once

// What the views ask of the window around them.
class ViewsHost {
public:
    virtual ~ViewsHost() = default;
    // The views show another log or all of it again: the title and an open preview follow.
    virtual void viewsRefreshed() = 0;
    // The chart's rows changed: the commands that need rows are enabled or greyed.
    virtual void chartRowsChanged() = 0;
    virtual bool isLoggerLogging() const = 0;
};
