// Run before the replay tests built for node. SDL's browser back end, started for
// the game's headless runs on its dummy video and audio drivers, still asks the
// page's navigator for gamepads and listens on its window for them coming and
// going. Node (before 21) has neither: a navigator with no pads and a window whose
// events never come stand in, as a page with no pad plugged in.
if (typeof navigator === 'undefined') {
  globalThis.navigator = { getGamepads: () => [] };
}
if (typeof window === 'undefined') {
  globalThis.window = { addEventListener: () => {}, removeEventListener: () => {} };
}
