/*
 * Drives real modal message boxes through a table of button sets, pressing one button in each from
 * a queued callback and checking both the buttons offered and the answer returned.
 */
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Real boxes (no interceptor): each offers the buttons asked for and answers with the one pressed.
TEST(MessageBoxes, RealBoxAnswersWithThePressedButton) {
    using Buttons = MessageBoxes::Buttons;
    using Answer = MessageBoxes::Answer;
    struct Case {
        Buttons buttons;
        QMessageBox::StandardButtons offered;
        QMessageBox::StandardButton pressed;
        Answer answer;
    };
    for (const Case& c : {
             Case{Buttons::Ok, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
             Case{Buttons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                  Answer::Cancel},
             Case{Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                  Answer::Yes},
             Case{Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Answer::No},
         }) {
        QMessageBox::StandardButtons seen;
        // Queued before show() because that call is expected to block until the box is answered;
        // the zero timer then fires inside the box's own event loop, once it is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Copied before the click, since the box may be gone once show() returns.
            seen = box->standardButtons();
            box->button(c.pressed)->click();
        });
        EXPECT_EQ(
            MessageBoxes::show(nullptr, "text", "caption", MessageBoxes::Icon::Warning, c.buttons),
            c.answer);
        EXPECT_EQ(seen, c.offered);
    }
}

} // namespace
