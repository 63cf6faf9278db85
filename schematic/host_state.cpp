#include "schematic/host_state.h"

#include "schematic/drawing_object.h"
#include "schematic/list_of_fonts.h"

HostState::HostState() { drawAttributes.font = DefaultFont(); }

HostState::~HostState() = default;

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

void FrameGraphic::Dress(CDrawingObject& copy) const {
  copy.offset = offset;
  copy.SetLineStyleIndex(lineStyle);
  copy.SetFillStyleIndex(fillStyle);
}

std::unique_ptr<CDrawingObject> FrameGraphic::MakeObject() const {
  std::unique_ptr<CDrawingObject> made = source->Clone();
  Dress(*made);
  return made;
}

void HostState::DeleteFrameGraphics() {
  for (const FrameGraphic& graphic : dynamicGraphics) delete graphic.object;
  dynamicGraphics.clear();
  ForgetDrawnCopies();
}

void HostState::DetachFrameGraphics() {
  for (FrameGraphic& graphic : dynamicGraphics) {
    if (graphic.object == nullptr) graphic = FrameGraphic::Own(graphic.MakeObject().release());
  }
  ForgetDrawnCopies();
}

void HostState::ForgetDrawnCopies() {
  drawnCopies.clear();
  lastDrawnSource = nullptr;
  lastDrawnCopy = nullptr;
}

CDrawingObject& HostState::DrawnObjectOf(const FrameGraphic& graphic) {
  if (graphic.object != nullptr) return *graphic.object;
  if (graphic.source != lastDrawnSource) {
    std::unique_ptr<CDrawingObject>& copy = drawnCopies[graphic.source];
    if (copy == nullptr) copy = graphic.source->Clone();
    lastDrawnSource = graphic.source;
    lastDrawnCopy = copy.get();
  }
  graphic.Dress(*lastDrawnCopy);
  return *lastDrawnCopy;
}
