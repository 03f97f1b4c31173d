// lakeside: the game with full scenery detail.
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"
#include "shell/entry.h"

extern const bool HIGH_DETAIL_SCENERY = true;

int main() {
    plat::SetProgramName("lakeside");
    plat::InstallBackend(plat::CreateSdlBackend());
    return GameMain();
}
