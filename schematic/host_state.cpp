/*
 * Copies the run state between objects and deletes or converts frame graphics. The painter's
 * copies depend on the group graphics' addresses, so both frame methods end by forgetting them.
 */
#include "schematic/host_state.h"

#include "schematic/drawing_object.h"
#include "schematic/list_of_fonts.h"

HostState::HostState() { drawAttributes.font = DefaultFont(); }

// frameCount and styleIndices are not copied either.
void HostState::CopyFrom(const HostState& other) {
  outgoingPackets = other.outgoingPackets;
  pinStates = other.pinStates;
  inputSnapshots = other.inputSnapshots;
  inputsChanged = other.inputsChanged;
  acceptPeriodic = other.acceptPeriodic;
  pinAliases = other.pinAliases;
  remotePinOf = other.remotePinOf;
  pinOfRemote = other.pinOfRemote;
  registerTable = other.registerTable;
  memoryTable = other.memoryTable;
  instructionTable = other.instructionTable;
  inputRecords = other.inputRecords;
  runLog = other.runLog;
  infoLog = other.infoLog;
  currentGroup = other.currentGroup;
  drawAttributes = other.drawAttributes;
  consumedProData = other.consumedProData;
}

void HostState::DeleteFrameGraphics() {
  // A group's record has a null object, which delete ignores, so the group graphic survives.
  for (const FrameGraphic& graphic : dynamicGraphics) delete graphic.object;
  dynamicGraphics.clear();
  painter.Forget();
}

void HostState::DetachFrameGraphics() {
  for (FrameGraphic& graphic : dynamicGraphics) {
    // MakeObject draws on the source, so call this before the group graphics go; the frame then
    // owns the result.
    if (graphic.object == nullptr) graphic = FrameGraphic::Own(graphic.MakeObject().release());
  }
  painter.Forget();
}
