#pragma once
// The game's one top-level object: the window, the main loop with its three states,
// the level layout and the twelve update phases of a frame of play. Everything the
// game has lives here, for the life of the program.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/SoundManager.h"
#include "base/Color.h"
#include "base/Counters.h"
#include "base/FrameClock.h"
#include "base/Input.h"
#include "base/Random.h"
#include "base/Rect.h"
#include "base/constants.h"
#include "core/Controls.h"
#include "core/GameParts.h"
#include "gfx/Font.h"
#include "objects/Alien.h"
#include "objects/Bullet.h"
#include "objects/MysteryShip.h"
#include "objects/Particle.h"
#include "objects/Player.h"
#include "objects/PowerUp.h"
#include "objects/ShieldPart.h"
#include "scene/Sprite.h"
#include "scene/SpriteGroup.h"
#include "scene/SpriteSlot.h"
#include "scene/Starfield.h"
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

    // The main loop: wait for the frame clock, handle the events, update, draw.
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
    void handle_event(const InputEvent& event);
    void update_logic();
    // Drawing reads the game's state and changes none of it.
    void draw();           // composes and presents one frame, nothing while the window is hidden
    void compose_frame();  // draw without presenting: the view composes what it is handed

    void reset_level();
    // Joins a sprite to its own set and then to all_sprites, whose join order is the
    // update and drawing order.
    template <class Set, class T>
    void join(Set& set, std::shared_ptr<T> sprite) {
        set.add(sprite);
        all_sprites.add(std::move(sprite));
    }
    void fire();
    void explode(int x, int y, Color color);
    void trigger_shake(int amount);

    bool running() const { return running_; }
    // The places the last composed frame changed, and what the last draw presented.
    const std::vector<Rect>& frame_damage() const { return view_.damage(); }
    const Window::Presented& last_presented() const { return window_.last_presented(); }
    HeldKeys& held_keys() { return held_keys_; }
    const Gamepads& gamepads() const { return events_.gamepads(); }
    Random& random() { return random_; }

    // Rules of the march and of alien fire, worked out from the wave and the aliens left.
    static int base_move_interval_for(int wave);
    static int formation_top(int wave);
    static int march_interval(int base_move_interval, int aliens_left);
    static double fire_chance(int wave, int aliens_left);
    static double alien_shot_speed(int wave);

private:
    // The update phases of a frame of play, in the order update_logic runs them.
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

    void start_new_game();
    void end_game();
    void create_aliens();
    void create_bunker(int start_x);
    void march_step();
    void hit_mystery_ship(Bullet& bullet, bool already_hit);
    void drop_powerup(int x, int y);
    void roll_shake_offsets();  // this frame's, drawn from the random source

    // Either parts of its own or parts handed to it.
    Game(std::unique_ptr<GameParts> own, GameParts* shared, const GameOptions& options);

    // The parts first (a game's own, or those handed to it): everything after them
    // draws, plays or renders text, so needs SDL started. Then the random source.
    std::unique_ptr<GameParts> own_parts_;
    GameParts& parts_;
    Window& window_;
    EventSource& events_;
    Random random_;
    HeldKeys held_keys_;
    bool running_ = true;
    Controls controls_;

public:
    // The game's state as plain fields, declared in the order they are made (the
    // order matters: the sound player draws from the random source before the
    // starfield does, and the golden replays fail if that changes). Tests, replays
    // and the soak bot read and set them directly.
    // The window's surface, to read: everything shown is drawn through the view's
    // canvas, which knows what it painted where; a pixel drawn past it would linger.
    const Surface& screen;
    FrameClock clock;
    SoundManager sounds;
    const Font& font_main;
    const Font& font_title;
    const Font& font_powerup;

    Starfield starfield;
    State state = STATE_START;

    // The run's best score and the current game's counters (score, lives, wave, ...),
    // at construction as a new game starts them.
    Counters counters;
    int shake_amount = 0;
    // How far the shaken pictures of this frame are moved, drawn from the random
    // source at the end of the frame's update within +-shake_amount.
    int shake_x = 0;
    int shake_y = 0;

    SpriteGroup<> all_sprites;
    SpriteGroup<Alien> aliens;
    SpriteGroup<Bullet> player_bullets;
    SpriteGroup<Bullet> alien_bullets;
    SpriteGroup<ShieldPart> shields;  // the bunkers' blocks; the shield power-up is the cannon's
    SpriteGroup<Particle> particles;
    SpriteGroup<PowerUp> powerups;
    SpriteSlot<MysteryShip> ufo_group;
    std::shared_ptr<Player> player;

    int alien_direction = 1;
    int move_timer = 0;
    int base_move_interval = 0;

private:
    // What only drawing uses, made last.
    GameView view_;
};
