#include "shell/window/TavrixApplication.h"

int main(int argc, char** argv) {
    TavrixApplication app(argc, argv);
    if (!app.start())
        return 1;
    return app.exec();
}
