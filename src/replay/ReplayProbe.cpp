/*
 * Reduces the running game to four hashes and a few readable numbers, so that two runs can be
 * compared frame for frame. ProbeReplayState reads the game's singletons in a fixed order and
 * feeds three running hashes, one for the clocks and game state, one for the cube and one for the
 * road, while ReplayProbeStores makes the fourth from the databases. Each hash depends on the
 * order of its input, so adding, dropping or moving a value here makes recordings taken before the
 * change compare as different. A singleton that does not exist is tolerated: a fixed default is
 * used, or nothing is hashed for it.
 */
#include "replay/ReplayProbe.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "data/KZDataManager.h"
#include "flow/KZGameManager.h"
#include "flow/KZGameState.h"
#include "flow/KZPlayManager.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Node.h"
#include "platform/storage/SqliteStatement.h"
#include "traffic/KZTDCar.h"
#include "traffic/KZTDCarContainer.h"
#include "world/KZTDCharacter.h"
#include "world/KZTDUserContainer.h"

namespace {
// 64-bit FNV-1a.
class ReplayProbeHash {
public:
    // The hash carries on from value_, so successive calls act as one long stream of bytes with no
    // mark between them. The multiplication wraps modulo 2^64, which is well defined for an
    // unsigned type.
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 0x100000001b3ull;
        }
    }
    void Text(std::string_view text) {
        // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
        // would otherwise feed the same three bytes as "a" then "bc".
        Number(static_cast<int64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    void Number(int64_t number) { Bytes(&number, sizeof number); }
    // The bit pattern is hashed, not the numeric value, so a difference in the last bit shows, and
    // 0.0f and -0.0f hash differently although they compare equal.
    void Float(float number) { Number(std::bit_cast<uint32_t>(number)); }
    void Double(double number) { Number(std::bit_cast<int64_t>(number)); }
    void Vector(const glm::vec3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

// Every row of a key-value table, in key order: key, type tag and value.
void ReplayProbeTable(sqlite3* db, const char* sql, ReplayProbeHash& hash) {
    // Without a database, or when the statement cannot be prepared, the hash stays as it was, just
    // as it does for a table with no rows.
    if (db == nullptr) return;
    rt::SqliteStatement statement;
    if (statement.Prepare(db, sql) != SQLITE_OK) return;
    while (statement.Step() == SQLITE_ROW) {
        for (int column = 0; column < statement.ColumnCount(); ++column) {
            const int type = statement.ColumnType(column);
            // The tag keeps the integer 5 apart from the text "5", and lets a NULL, which adds
            // nothing else, still leave its mark.
            hash.Number(type);
            if (type == SQLITE_INTEGER) {
                hash.Number(statement.ColumnInt64(column));
            } else if (type == SQLITE_FLOAT) {
                hash.Double(statement.ColumnDouble(column));
            } else if (type != SQLITE_NULL) {
                hash.Text(statement.ColumnText(column));
            }
        }
    }
}

uint64_t ReplayProbeStores(KZDataManager& data) {
    ReplayProbeHash hash;
    // One hash runs through all three tables, so the order of the passes is part of the result.
    // Sorting by key makes it independent of the order in which the rows were written.
    ReplayProbeTable(data.SaveFileStore().Database().Handle(),
                     "SELECT key, type, value FROM entries ORDER BY key", hash);
    ReplayProbeTable(data.PreferenceStoreFile().Database().Handle(),
                     "SELECT key, type, value FROM prefs ORDER BY key", hash);
    // Sealed values carry a fresh nonce at every write: their opened values are what counts.
    sqlite3* db = data.PreferenceStoreFile().Database().Handle();
    rt::SqliteStatement sealed;
    if (db != nullptr && sealed.Prepare(db, "SELECT key, value FROM sealed ORDER BY key") == SQLITE_OK) {
        while (sealed.Step() == SQLITE_ROW) {
            const std::string_view key = sealed.ColumnText(0);
            hash.Text(key);
            const std::optional<int32_t> value = data.ObscuredStore().Unseal(key, sealed.ColumnBlob(1));
            // A value that does not open is hashed as INT64_MIN, which no int32_t can equal, so it
            // cannot be mistaken for a stored number such as 0.
            hash.Number(value ? *value : INT64_MIN);
        }
    }
    return hash.Value();
}
}  // namespace

void ProbeReplayState(rt::Engine& engine, ReplayState& out) {
    ReplayProbeHash clock, cubeHash, road;
    const rt::Time& time = engine.GetTime();
    clock.Number(time.frameCount);
    clock.Double(time.time);
    clock.Double(time.unscaledTime);
    clock.Float(time.timeScale);
    clock.Number(static_cast<int64_t>(rt::Random::Fingerprint()));
    clock.Number(rt::LocalClock::Current().NowTicks());  // the calendar the daily features read

    const KZGameManager* game = KZGameManager::Instance();
    const KZGameState state = game != nullptr ? game->currGameState : KZGameState::None;
    clock.Number(static_cast<int>(state));
    // Level and stage share one number: level 3, stage 12 gives 3012, and -1 stands for no game
    // manager. Pairs stay distinct while stage numbers are below 1000.
    road.Number(game != nullptr ? game->currStageLevel * 1000 + game->currStageNum : -1);
    out.state = ToString(state);

    const KZPlayManager* play = KZPlayManager::Instance();
    out.wave = play != nullptr ? play->wave : 0;
    road.Number(out.wave);
    road.Float(play != nullptr ? play->playSpeed : 0.0f);

    const KZTDUserContainer* user = KZTDUserContainer::Instance();
    const KZTDCharacter* cube = user != nullptr ? user->character : nullptr;
    out.cycle = cube != nullptr ? cube->cycle : 0;
    // Without a cube nothing is fed in, and out.cube is then the hash's starting value.
    if (cube != nullptr) {
        cubeHash.Vector(cube->GetNode()->LocalPosition());
        cubeHash.Vector(cube->GetNode()->LocalEulerAngles());
        cubeHash.Number(static_cast<int>(cube->moveState()));
        cubeHash.Float(cube->currStamina);
        cubeHash.Number(cube->cycle);
    }

    out.cars = 0;
    if (const KZTDCarContainer* cars = KZTDCarContainer::Instance()) {
        // Cars are hashed in the order of the list, so the same cars linked in another order count
        // as a difference.
        for (const KZTDCar* car = cars->llUsingCar.First(); car != nullptr; car = KZTDCarList::Next(car)) {
            ++out.cars;
            road.Number(car->currLaneIndex());
            road.Number(car->nextLaneIndex);
            road.Vector(car->GetNode()->Position());
            road.Vector(car->vec3MoveSpeed);
            road.Number(car->level);
        }
    }
    // The count follows the cars because it is known only once the list has been walked.
    road.Number(out.cars);

    KZDataManager* data = KZDataManager::Instance();
    out.score = data != nullptr ? data->GetCurrentScore() : 0;
    out.coins = data != nullptr ? data->GetCurrCoin() : 0;
    out.best = data != nullptr ? data->GetBestScore() : 0;
    // The score also goes into the clock hash, while coins and best score leave here only as
    // readable values.
    clock.Number(out.score);
    out.cube = cubeHash.Value();
    out.road = road.Value();
    out.clock = clock.Value();
    out.stores = data != nullptr ? ReplayProbeStores(*data) : 0;
}
