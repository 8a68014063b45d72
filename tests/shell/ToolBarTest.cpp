#include "logdata/values/TextTables.h"
#include "shell/toolbar/ImageStrip.h"
#include "shell/toolbar/MainToolBar.h"
#include "shell/window/CommandIds.h"
#include "shell/window/SharedFonts.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace CommandId;

namespace {
constexpr int kStripImages = 7;

bool opaqueSomewhere(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                return true;
    return false;
}

class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedFonts::create();
        Language::setIndex(Language::kEnglish);
    }
    void TearDown() override { Language::setIndex(Language::kEnglish); }

    // Shown, so that the bar's layout has placed its buttons.
    void show(int width) {
        bar.resize(width, bar.sizeHint().height());
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
    QLabel* label() { return bar.findChild<QLabel*>("ConnectionStateLabel"); }
    QWidget* lastButton() { return bar.widgetForAction(bar.buttonAction(7)); }

    MainToolBar bar;
};
} // namespace

TEST(ToolBarImages, EveryStripHoldsSevenButtonImagesOnATransparentBackground) {
    for (const char* path : {ImageStripToolBar::kNormalStrip, ImageStripToolBar::kHotStrip,
                             ImageStripToolBar::kDisabledStrip}) {
        SCOPED_TRACE(path);
        const QList<QImage> images = ImageStrip::load(path, 32);
        ASSERT_EQ(images.size(), kStripImages);
        for (const QImage& image : images) {
            EXPECT_EQ(image.size(), QSize(32, 32));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            EXPECT_TRUE(opaqueSomewhere(image));
        }
    }
}

TEST(ToolBarImages, ProgramIconsComeInTheirSizes) {
    for (int size : {32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral(":/images/tavrix-%1.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
}

TEST(ToolBarImages, CutKeysOutTheFirstPixelsColourAndDropsAPartialImage) {
    QImage strip(70, 2, QImage::Format_RGB32);
    strip.fill(qRgb(0, 200, 0));
    strip.setPixel(33, 1, qRgb(255, 0, 255));
    const QList<QImage> images = ImageStrip::cut(strip, 32);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(qAlpha(images[1].pixel(0, 0)), 0);
    EXPECT_EQ(images[1].pixel(1, 1), qRgb(255, 0, 255));
    EXPECT_TRUE(ImageStrip::cut(QImage(), 32).isEmpty());
    EXPECT_TRUE(ImageStrip::load(":/images/no-such-strip.png", 32).isEmpty());
}

TEST_F(ToolBarTest, ButtonsFollowTheirOrderWithOneSeparator) {
    struct Expected {
        int commandId;
        const char* name;
    };
    const Expected expected[] = {{ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW_0"},
                                 {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW_1"},
                                 {0, ""},
                                 {ID_START_LOG, "ID_START_LOG"},
                                 {ID_DEVICE_TIME, "ID_DEVICE_TIME"},
                                 {ID_INTERVAL_TIME, "ID_INTERVAL_TIME"},
                                 {ID_ALARM, "ID_ALARM"},
                                 {ID_PROPERTIES, "ID_PROPERTIES"}};
    EXPECT_EQ(bar.objectName(), "IDR_TOOLBAR");
    ASSERT_EQ(bar.actions().size(), MainToolBar::kButtonCount);
    for (int i = 0; i < MainToolBar::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        QAction* action = bar.actions()[i];
        EXPECT_EQ(action, bar.buttonAction(i));
        EXPECT_EQ(action->isSeparator(), i == MainToolBar::kSeparatorIndex);
        if (!action->isSeparator()) {
            EXPECT_EQ(action->data().toInt(), expected[i].commandId);
            EXPECT_EQ(action->objectName(), expected[i].name);
            EXPECT_FALSE(action->icon().isNull());
        }
    }
    EXPECT_EQ(bar.iconSize(), QSize(32, 32));
}

TEST_F(ToolBarTest, CaptionsFollowTheLanguage) {
    const QStringList english{"Print", "Preview",  "",      "Start",
                              "Time",  "Interval", "Alarm", "Device"};
    const QStringList chinese{"打印", "预览", "", "启动", "时间", "间隔", "报警", "属性"};
    for (int lang : {Language::kChinese, Language::kEnglish}) {
        Language::setIndex(lang);
        bar.retranslate();
        const QStringList& expected = lang == Language::kChinese ? chinese : english;
        for (int i = 0; i < MainToolBar::kButtonCount; ++i)
            EXPECT_EQ(bar.buttonAction(i)->text(), expected[i]) << lang << " " << i;
    }
}

TEST_F(ToolBarTest, ConnectionLabelStartsBlankAndShowsTheStateSet) {
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(bar.connectionState(), " ");
    show(900); // the label placed, with room for the text
    bar.setConnectionState("Device is connected");
    EXPECT_EQ(bar.connectionState(), "Device is connected");
    EXPECT_EQ(label()->text(), "Device is connected");
}

TEST_F(ToolBarTest, ConnectionLabelFillsTheRoomRightOfTheButtons) {
    show(700);
    for (int width : {900, 1300}) {
        bar.resize(width, bar.height());
        const QRect area = label()->geometry();
        EXPECT_EQ(area.left(), lastButton()->geometry().right() + 1 + MainToolBar::kLabelGap);
        EXPECT_EQ(area.right(), bar.width() - 1) << width;
        EXPECT_LE(qAbs(area.center().y() - bar.rect().center().y()), 1);
    }
    // Chinese captions change the button widths; the label moves along.
    Language::setIndex(Language::kChinese);
    bar.retranslate();
    EXPECT_EQ(label()->geometry().left(),
              lastButton()->geometry().right() + 1 + MainToolBar::kLabelGap);
}

// A text wider than the label is cut short where it loses least: the live readings keep their
// clock and battery and lose channels; other texts lose their end. The tooltip has it all.
TEST_F(ToolBarTest, ConnectionLabelCutsATextTooWideAndTellsItAllInItsTooltip) {
    const QString readings =
        QString::fromUtf8("Temp1  24.4\u2103   Humid1  53.0%   Temp2  22.5\u2103   Humid2  50.2%   "
                          "2026-12-25  2:17:4      Error  Battery: 90 %");
    const QString tail = QStringLiteral("   2026-12-25  2:17:4      Error  Battery: 90 %");
    show(1100);
    const QFontMetrics metrics = label()->fontMetrics();
    struct Case {
        QString text;
        QString keptEnd; // empty: the text ends in an ellipsis
    };
    for (const Case& c : {Case{readings, tail}, Case{QString(200, u'x'), QString()}}) {
        bar.setConnectionState(c.text);
        const QString shown = label()->text();
        EXPECT_LE(metrics.horizontalAdvance(shown), label()->contentsRect().width());
        EXPECT_LT(shown.size(), c.text.size());
        if (c.keptEnd.isEmpty())
            EXPECT_TRUE(shown.endsWith(u'\u2026')) << shown.toStdString();
        else
            EXPECT_TRUE(shown.endsWith(c.keptEnd) && shown.startsWith(QStringLiteral("Temp1")))
                << shown.toStdString();
        EXPECT_EQ(label()->toolTip(), c.text);
        EXPECT_EQ(bar.connectionState(), c.text);
    }
    // Room again: the whole text, no tooltip.
    bar.resize(2400, bar.height());
    EXPECT_EQ(label()->text(), QString(200, u'x'));
    EXPECT_TRUE(label()->toolTip().isEmpty());
}

TEST_F(ToolBarTest, CommandsStartDisabledAndChangeForAllTheirButtons) {
    for (QAction* action : bar.actions())
        EXPECT_FALSE(action->isEnabled() && !action->isSeparator()) << action->objectName().data();
    bar.setCommandEnabled(ID_FILE_PRINT_PREVIEW, true);
    EXPECT_TRUE(bar.buttonAction(0)->isEnabled());
    EXPECT_TRUE(bar.buttonAction(1)->isEnabled());
    EXPECT_TRUE(bar.isCommandEnabled(ID_FILE_PRINT_PREVIEW));
    // The device commands as the connection turns them on and grey again; ID_STOP_LOG and
    // ID_DELETE_DATA have no button here.
    for (int id :
         {ID_DEVICE_TIME, ID_ALARM, ID_INTERVAL_TIME, ID_PROPERTIES, ID_STOP_LOG, ID_START_LOG})
        bar.setCommandEnabled(id, true);
    for (int id : {ID_DEVICE_TIME, ID_ALARM, ID_INTERVAL_TIME, ID_PROPERTIES, ID_START_LOG})
        EXPECT_TRUE(bar.isCommandEnabled(id)) << id;
    EXPECT_FALSE(bar.isCommandEnabled(ID_STOP_LOG));
    for (int id :
         {ID_DEVICE_TIME, ID_ALARM, ID_PROPERTIES, ID_INTERVAL_TIME, ID_DELETE_DATA, ID_START_LOG})
        bar.setCommandEnabled(id, false);
    for (int i = 3; i < MainToolBar::kButtonCount; ++i)
        EXPECT_FALSE(bar.buttonAction(i)->isEnabled()) << i;
    EXPECT_TRUE(bar.isCommandEnabled(ID_FILE_PRINT_PREVIEW));
}

TEST_F(ToolBarTest, ClickingAButtonReportsItsCommandOnlyWhileEnabled) {
    show(800);
    QSignalSpy triggered(&bar, &MainToolBar::commandTriggered);
    QWidget* alarm = bar.widgetForAction(bar.buttonAction(6));
    QTest::mouseClick(alarm, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 0);
    bar.setCommandEnabled(ID_ALARM, true);
    QTest::mouseClick(alarm, Qt::LeftButton);
    ASSERT_EQ(triggered.count(), 1);
    EXPECT_EQ(triggered[0][0].toInt(), ID_ALARM);
}

TEST_F(ToolBarTest, ButtonIconsTakeTheirFormsFromTheThreeStrips) {
    const QList<QImage> hot = ImageStrip::load(ImageStripToolBar::kHotStrip, 32);
    const QList<QImage> disabled = ImageStrip::load(ImageStripToolBar::kDisabledStrip, 32);
    ASSERT_EQ(bar.imageCount(), kStripImages);
    for (int i = 0; i < kStripImages; ++i) {
        const QIcon icon = bar.icon(i);
        const auto form = [&](QIcon::Mode mode) {
            return icon.pixmap(QSize(32, 32), 1.0, mode)
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        };
        EXPECT_NE(form(QIcon::Disabled), form(QIcon::Normal)) << i;
        EXPECT_EQ(form(QIcon::Disabled), disabled[i]) << i;
        EXPECT_EQ(form(QIcon::Active), hot[i]) << i;
    }
    EXPECT_EQ(bar.buttonAction(3)->icon().cacheKey(), bar.icon(2).cacheKey());
}
