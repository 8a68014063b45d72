#pragma once

class LogList;
class LogTree;
class MainViews;
class MessageLine;
class QMainWindow;

// What every part of the main window works with: the window (the parent of its dialogs and
// message boxes), the log list, the tree of logs, the message line and the views.
struct WindowParts {
    QMainWindow& window;
    LogList& logs;
    LogTree& tree;
    MessageLine& messages;
    MainViews& views;
};
