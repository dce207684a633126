// The reader's settings, kept between visits (storage.js) as the desktop
// keeps F8 to F11 in its settings file: sound, read aloud and its speed,
// the picture's size (whole steps or F9's 4:3 box), the gamepad, and
// whether the page keeps the story's place. A setting kept that is not one
// the page knows is left out, with a warning, and its default holds.
import { storage } from './storage.js';

// Each setting's default; a kept value must be of the same type.
const Defaults = {
  sound: true, readAloud: false, speed: 1, wholeSteps: false, gamepad: false, bookmark: true,
};

function keptSettings() {
  const kept = storage.read('settings', (value) => typeof value === 'object' && value !== null &&
    !Array.isArray(value)) || {};
  const settings = { ...Defaults };
  for (const [name, value] of Object.entries(kept)) {
    if (name in Defaults && typeof value === typeof Defaults[name]) {
      settings[name] = value;
    } else {
      console.warn('Quillory: the kept setting ' + name + ' is not one the page knows, and is set aside');
    }
  }
  return settings;
}

export const settings = keptSettings();

// Changes a setting and keeps them all.
export function keepSetting(name, value) {
  if (settings[name] === value) return;
  settings[name] = value;
  storage.write('settings', settings);
}
