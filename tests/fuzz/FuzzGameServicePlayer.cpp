// A profile's game service player file: any bytes give a usable player, and the one made is read
// back the same.
#include "FuzzStoreFile.h"
#include "platform/services/GameServicePlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzStoreFile file(rt::GameServicePlayer::FileName);
    file.Write(data, size);
    const rt::GameServicePlayer player = rt::GameServicePlayer::LoadOrCreate(file.Directory());
    if (player.playerId.empty() || player.name.empty()) abort();
    if (player.name.size() > rt::GameServicePlayer::MaxNameBytes) abort();
    const rt::GameServicePlayer again = rt::GameServicePlayer::LoadOrCreate(file.Directory());
    if (again.playerId != player.playerId || again.name != player.name) abort();
    return 0;
}
