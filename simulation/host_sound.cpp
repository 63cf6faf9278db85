// Sounds of a component. A model names a property whose value is the sound
// to play, with the sound flags of the contract; the host plays sound files
// only, on the run's sound player. A sound held in memory or in a resource,
// a system alias or a name that leads to no regular file plays nothing, and
// nothing is ever handed to a shell. Without a player (no sound device)
// every sound is silent.
#include "schematic/drawing_object.h"
#include "sdk/win_codes.h"
#include "simulation/host_services.h"
#include "simulation/property_file.h"
#include "simulation/sound_player.h"
#include "simulation/wave_file.h"

namespace {

ISoundPlayer* PlayerOf(const HostServices* services) {
  return services != nullptr ? services->soundPlayer : nullptr;
}

// Plays `sound` as the flags say; a null sound stops the sound that plays.
BOOL PlayHostSound(const HostServices* services, const std::wstring* sound, INT flags) {
  ISoundPlayer* player = PlayerOf(services);
  if (sound == nullptr || (flags & SND_PURGE) != 0) return player != nullptr && player->Stop();
  if ((flags & (SND_MEMORY | SND_ALIAS | SND_ALIAS_ID)) != 0) return FALSE;
  const auto file = CheckedPropertyFile(*sound, kMaxWaveFileBytes);
  if (player == nullptr || !file) return FALSE;
  const bool loop = (flags & SND_LOOP) != 0;
  return player->Play(*file, loop, loop || (flags & SND_ASYNC) != 0);
}

}  // namespace

// The property lookups go through the interface's table: a component that
// answers properties differently plays another sound.
BOOL CDrawingObject::PlaySoundByName(LPCWSTR name, INT flags) {
  const std::wstring sound = TakeHostText(GetPropertyString(name));
  return PlayHostSound(Host().hostServices, &sound, flags);
}

BOOL CDrawingObject::PlaySoundById(INT id, INT flags) {
  const std::wstring sound = TakeHostText(GetPropertyStringById(id));
  return PlayHostSound(Host().hostServices, &sound, flags);
}

BOOL CDrawingObject::PlayLoopByName(LPCWSTR name) {
  return PlaySoundByName(name, SND_ASYNC | SND_LOOP);
}

BOOL CDrawingObject::PlayLoopById(INT id) { return PlaySoundById(id, SND_ASYNC | SND_LOOP); }

BOOL CDrawingObject::StopSound() { return StopSoundWith(SND_PURGE); }

BOOL CDrawingObject::StopSoundWith(INT flags) { return PlayHostSound(Host().hostServices, nullptr, flags); }
