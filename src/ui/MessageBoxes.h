#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through show(), so that tests can answer in place of a
// user: while an interceptor is set it gets the request and its answer is taken, and no box is
// shown.
class MessageBoxes {
public:
    enum class Icon { None, Information, Question, Warning, Error };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    struct Request {
        QString text;
        QString caption;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };
    using Interceptor = std::function<Answer(const Request&)>;

    static Answer show(QWidget* parent, const Request& request);
    static Answer show(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                       Buttons buttons = Buttons::Ok);

    // An empty interceptor shows real boxes again.
    static void setInterceptor(Interceptor interceptor);
};
