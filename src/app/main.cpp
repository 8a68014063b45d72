#include "shell/CKVApp.h"

int main(int argc, char** argv) {
    CKVApp app(argc, argv);
    if (!app.start())
        return 1;
    return app.exec();
}
