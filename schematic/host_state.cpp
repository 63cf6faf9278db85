#include "schematic/host_state.h"

#include "schematic/drawing_object.h"
#include "schematic/list_of_fonts.h"

HostState::HostState() { drawAttributes.font = DefaultFont(); }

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

namespace {

void DeleteObjects(FrameGraphics& graphics) {
  for (const FrameGraphic& graphic : graphics) delete graphic.object;
  graphics.clear();
}

}  // namespace

void HostState::DeleteFrameGraphics() {
  DeleteObjects(dynamicGraphics);
  ForgetGroupCopies();
}

FrameGraphics& HostState::SparesOf(const CDrawingObject* source) {
  if (source != lastSpareSource || lastSpares == nullptr) {
    lastSpareSource = source;
    lastSpares = &spareCopies[source];
  }
  return *lastSpares;
}

void HostState::ForgetGroupCopies() {
  DeleteObjects(droppedCopies);
  for (auto& [source, copies] : spareCopies) DeleteObjects(copies);
  spareCopies.clear();
  lastSpareSource = nullptr;
  lastSpares = nullptr;
  for (FrameGraphic& graphic : dynamicGraphics) graphic.source = nullptr;
}
