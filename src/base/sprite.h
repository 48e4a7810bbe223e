#pragma once
// The shared types in one include: constants, palette, state tags, Rect and the
// sprite sets.

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Sprite.h"
#include "base/SpriteGroup.h"
#include "base/SpriteSlot.h"
#include "base/constants.h"
