/*
 * Registers the pic resource on the first call; later calls do nothing.
 */
#include "window/resources.h"

#include <QtGlobal>

static void init_pic() {
    Q_INIT_RESOURCE(pic);
}

void ensure_resources() {
    static bool done = false;
    if (!done) {
        init_pic();
        done = true;
    }
}
