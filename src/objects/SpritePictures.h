#pragma once
// Every sprite picture that depends only on the sprite's kind, made before play
// begins: the six of the formation, the bunker block, each shot's colour and
// angle, the mystery ship, debris in every colour and size an explosion makes,
// and both power-ups. Play then only shares them, so no phase of a frame's update
// draws or renders text; the cannon alone redraws itself, its shield ring pulsing.

class Font;

// Makes them all; the power-up letters are set in `letter_font`.
void make_sprite_pictures(const Font& letter_font);
