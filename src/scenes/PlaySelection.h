#pragma once
// PlaySelection: the country and difficulty the play scene starts with when the program is
// told on its command line (`--country`, `--difficulty`), as the difficulty screen of the world
// map would choose them.
#include <string>

namespace tg {

class PlaySelection {
public:
    // Writes the choice into the player record (loading it first when nothing has). An empty
    // name keeps the record's own value. When the choice differs from the record's, the
    // interrupted game of the old choice is dropped, as declining to continue it would. False,
    // with `error` saying why, for a name that is no country or difficulty; nothing changes
    // then.
    static bool Apply(const std::string& country, const std::string& difficulty,
                      std::string& error);
};

}  // namespace tg
