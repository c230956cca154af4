#include "tools/sound/EffectBook.h"

namespace assetgen {

namespace {

Score effect(std::vector<Note> notes) {
    Score s;
    s.notes = std::move(notes);
    double end = 0;
    for (const auto& n : s.notes) end = std::max(end, n.start + n.length);
    s.length = end;
    return s;
}

// Notes one after another, each `step` seconds apart.
std::vector<Note> run(std::vector<int> pitches, double step, Voice voice, double hold, double start = 0) {
    std::vector<Note> notes;
    for (std::size_t i = 0; i < pitches.size(); ++i)
        notes.push_back({start + i * step, hold, pitches[i], voice, 1.0});
    return notes;
}

std::vector<Note> join(std::vector<Note> a, const std::vector<Note>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

std::vector<Piece> EffectBook::all() {
    std::vector<Piece> e;
    // Boss warning: a two-tone siren, three times.
    {
        std::vector<Note> n;
        for (int i = 0; i < 3; ++i) {
            n.push_back({i * 0.36, 0.16, 81, Voice::Lead, 1.0});
            n.push_back({i * 0.36 + 0.18, 0.16, 76, Voice::Lead, 1.0});
            n.push_back({i * 0.36, 0.34, 45, Voice::Bass, 1.0});
        }
        e.push_back({"se/boss_alarm.wav", effect(n)});
    }
    // A blow: noise crack over a falling thump.
    e.push_back({"se/attack.mp3", effect({{0, 0.05, 60, Voice::Snare, 1.0},
                                          {0, 0.05, 60, Voice::Kick, 1.0},
                                          {0.01, 0.06, 84, Voice::Sweep, 0.4}})});
    // Level up: a rising major fanfare.
    e.push_back({"se/level_up.mp3", effect(join(run({72, 76, 79, 84}, 0.08, Voice::Lead, 0.07),
                                                run({88, 91, 96}, 0.1, Voice::Bell, 0.25, 0.34)))});
    // Click: one short blip.
    e.push_back({"se/click.mp3", effect({{0, 0.03, 88, Voice::Harmony, 1.0}})});
    // Error: two low buzzes going down.
    e.push_back({"se/error.wav", effect({{0, 0.1, 50, Voice::Lead, 1.0},
                                         {0.13, 0.16, 46, Voice::Lead, 1.0},
                                         {0, 0.29, 38, Voice::Bass, 1.0}})});
    // Repayment: a cash register's bell and the drawer.
    e.push_back({"se/register_click.mp3", effect({{0, 0.03, 60, Voice::Hat, 1.0},
                                                  {0.05, 0.04, 60, Voice::Snare, 0.6},
                                                  {0.12, 0.3, 96, Voice::Bell, 1.0},
                                                  {0.12, 0.3, 100, Voice::Bell, 0.7}})});
    // Treasure box: the lid creaks up, then it sparkles.
    e.push_back(
        {"se/treasure_box.mp3", effect(join({{0, 0.22, 55, Voice::Sweep, 0.8}},
                                            run({79, 83, 86, 91, 95}, 0.05, Voice::Bell, 0.12, 0.24)))});
    // Item get: a happy little jingle.
    e.push_back({"se/item_get.mp3",
                 effect(join(run({76, 79, 84, 83, 84}, 0.09, Voice::Lead, 0.08),
                             {{0.45, 0.3, 88, Voice::Bell, 1.0}, {0, 0.7, 48, Voice::Bass, 0.8}}))});
    // Select: two quick rising notes.
    e.push_back({"se/select.mp3", effect(run({79, 86}, 0.06, Voice::Lead, 0.06))});
    // Heal: a shimmering rise.
    e.push_back({"se/heal.mp3", effect(join(run({72, 76, 79, 84, 88, 91}, 0.05, Voice::Harmony, 0.12),
                                            {{0.3, 0.3, 96, Voice::Bell, 0.8}}))});
    // Escape: pattering steps running off.
    {
        std::vector<Note> n;
        for (int i = 0; i < 6; ++i)
            n.push_back({i * 0.07, 0.03, 60, i % 2 ? Voice::Hat : Voice::Snare, 1.0 - i * 0.12});
        n.push_back({0, 0.4, 84, Voice::Sweep, 0.3});
        e.push_back({"se/escape.mp3", effect(n)});
    }
    return e;
}

}  // namespace assetgen
