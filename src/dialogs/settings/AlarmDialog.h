#pragma once

#include "dialogs/DeviceDialog.h"
#include "settings/conversations/AlarmConversation.h"

#include <array>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The alarm dialog: each channel's upper and lower alarm limit with the check box that switches
// it on, Apply, and Unit, which switches the logger between ℃ and °F.
class AlarmDialog final : public DeviceDialog {
    Q_OBJECT

public:
    AlarmDialog(const DeviceDialogContext& context, QWidget* parent);

    const AlarmConversation& conversation() const { return conversation_; }

protected:
    void showState() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using Limit = AlarmConversation::Limit;
    struct LimitControls {
        QCheckBox* on = nullptr;
        QLineEdit* edit = nullptr;
    };
    struct RowControls {
        QLabel* name = nullptr;
        QLabel* unit = nullptr;
        LimitControls upper;
        LimitControls lower;
        LimitControls& of(Limit limit) { return limit == Limit::Upper ? upper : lower; }
    };

    void buildRow(int row, QGridLayout* grid);
    LimitControls makeLimit(int row, Limit limit);
    void showLimit(int row, Limit limit, bool usable);
    void apply();

    AlarmConversation conversation_;
    std::array<RowControls, AlarmConversation::kMaxRows> rows_;
    QLabel* status_;
    QPushButton* apply_;
    QPushButton* unit_;
};
