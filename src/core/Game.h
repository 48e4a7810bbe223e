#pragma once
// The game: the parts it plays on, the main loop, and the rules that update its
// state (GameState) a frame at a time. Its methods are split over files by idea: the
// loop and the keys (Game.cpp), the phases of a frame of play (GameUpdate.cpp), the
// march and alien fire (GameMarch.cpp), firing and hits (GameCombat.cpp), the
// level's layout (GameLayout.cpp), explosions and the shake (GameEffects.cpp).

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "audio/SoundManager.h"
#include "base/Color.h"
#include "base/FrameClock.h"
#include "base/Input.h"
#include "base/Random.h"
#include "base/Rect.h"
#include "core/Controls.h"
#include "core/GameParts.h"
#include "core/GameState.h"
#include "view/GameView.h"

// What a test or a replay may fix before the game is made; the game itself is
// always made with the defaults.
struct GameOptions {
    std::optional<std::uint64_t> seed;  // none: seeded from std::random_device
    // Paint the whole screen every frame instead of only where the frame changed;
    // the two must give the same pictures, and tests compare them.
    bool redraw_everything = false;
    // Leave the audio output alone: the sounds are made and asked for as ever, but
    // never played. For runs that make many games and hear none.
    bool silent = false;
};

class Game {
public:
    static constexpr std::string_view CAPTION = "Kryndal: Marnek Edition";

    // A game with parts of its own, made first.
    Game();
    explicit Game(const GameOptions& options);
    // A new game on parts made before, which must outlive it; it starts exactly as a
    // game with parts of its own does.
    Game(GameParts& parts, const GameOptions& options);

    // The main loop: wait for the frame clock, read the input, advance, draw.
    void run();

    // The frame's input as the main loop reads it: the keyboard's and the pads',
    // through the game's controls (core/Controls.h).
    FrameInput read_input();

    // One frame without the clock, as run does it: every event of the batch, then
    // the held keys handed to the cannon, then the update of the current state, then
    // the shake's offsets for the picture of that frame. Every random number the game
    // needs is drawn here, so a frame left undrawn (a hidden window, a loop that
    // updates several frames between two draws) plays exactly as one that is drawn.
    // Tests and replays drive the game through this and draw (or compose) themselves.
    void advance(const FrameInput& input);
    // Drawing reads the game's state and changes none of it.
    void draw();           // composes and presents one frame, nothing while the window is hidden
    void compose_frame();  // draw without presenting: the view composes what it is handed

    // What the game is now, to read. Tests, the soak and the bench change it only
    // through their harness (tests/support/GameHarness.h).
    const GameState& state() const { return state_; }
    bool running() const { return running_; }
    // The window's surface, to read: everything shown is drawn through the view's
    // canvas, which knows what it painted where; a pixel drawn past it would linger.
    const Surface& surface() const { return window_.surface(); }
    const SoundManager& sounds() const { return sounds_; }
    const Random& random() const { return random_; }
    // The places the last composed frame changed, and what the last draw presented.
    const std::vector<Rect>& frame_damage() const { return view_.damage(); }
    const Window::Presented& last_presented() const { return window_.last_presented(); }
    HeldKeys& held_keys() { return held_keys_; }
    const Gamepads& gamepads() const { return events_.gamepads(); }

    // Rules of the march and of alien fire, worked out from the wave and the aliens left.
    static int base_move_interval_for(int wave);
    static int formation_top(int wave);
    static int march_interval(int base_move_interval, int aliens_left);
    static double fire_chance(int wave, int aliens_left);
    static double alien_shot_speed(int wave);

private:
    // The one way in from outside the game's own code: it sets a game up by hand.
    friend class GameHarness;

    // Either parts of its own or parts handed to it.
    Game(std::unique_ptr<GameParts> own, GameParts* shared, const GameOptions& options);

    // What a key press or a close request does on the screen shown (Game.cpp).
    void handle_event(const InputEvent& event);
    void start_new_game();
    void end_game();

    // A frame of play: the phases in the order update_logic runs them (GameUpdate.cpp,
    // GameMarch.cpp, GameCombat.cpp).
    void update_logic();
    void move_stars();
    void update_sprites();
    void count_down_shake();
    void spawn_mystery_ship();
    void march_formation();
    void alien_fire();
    void hit_aliens_and_ship();
    void hit_bunkers();
    void collect_powerups();
    void hit_player();
    void next_wave_if_cleared();
    void end_on_invasion();
    // What the phases share.
    void fire();
    void march_step();
    void hit_mystery_ship(Bullet& bullet, bool already_hit);
    void drop_powerup(int x, int y);
    void explode(int x, int y, Color color);  // GameEffects.cpp
    void trigger_shake(int amount);
    void roll_shake_offsets();  // this frame's, drawn from the random source

    // A fresh level for the current wave (GameLayout.cpp).
    void reset_level();
    void create_aliens();
    void create_bunker(int start_x);

    // Declared in the order they are made, which matters: the parts first (a game's
    // own, or those handed to it), since everything after them draws, plays or
    // renders text and so needs SDL started; then the random source; the sound player
    // draws from it before the state's stars do, and the golden replays fail if that
    // changes. What only drawing uses is made last.
    std::unique_ptr<GameParts> own_parts_;
    GameParts& parts_;
    Window& window_;
    EventSource& events_;
    Random random_;
    HeldKeys held_keys_;
    bool running_ = true;
    Controls controls_;
    FrameClock clock_;
    SoundManager sounds_;
    GameState state_;
    GameView view_;
};
