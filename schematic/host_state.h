// What a drawing object holds only while the simulation host works with it:
// the pin tables of a simulated component and their remote maps, the queues
// of items, snapshots and input records, the model's tables and logs, the
// component's graphic groups and frames, the picture its model loads, the
// model's current drawing attributes and the strings handed to the model.
//
// Most objects of a sheet never take part in a run, so a drawing object
// makes its host state only when first asked for it (CDrawingObject::Host);
// until then it costs one pointer.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <string>

#include "remote/remote_packet.h"
#include "schematic/drawing_records.h"
#include "schematic/frame_painter.h"
#include "schematic/pixel_image.h"
#include "schematic/style_index_cache.h"
#include "sdk/records.h"
#include "simulation/host_text_arena.h"
#include "simulation/model_table.h"

class CDrawingObject;
struct HostServices;

// Pen, fill, text, text colour and font of an object.
struct DrawAttributes {
  PENDATA pen{0, 1, 0};
  FILLDATA fill{-1, 0};  // fill style -1: no fill
  std::wstring text;
  COLORREF textColor = 0;
  LogFont font;
};

// A pin table: pin number to its state.
using HostPinTable = std::map<std::wstring, PINSTATE, std::less<>>;

struct HostState {
  // The model's drawing attributes start with the default font.
  HostState();
  // What a copy of the object takes over: everything but the component
  // graphics, the picture, the handed strings and the run's services.
  void CopyFrom(const HostState& other);
  // Deletes the frames' graphics and the objects kept to draw them.
  void DeleteFrameGraphics();
  // The graphics of groups in the frames become objects of the frames' own:
  // for when the group graphics they draw are replaced.
  void DetachFrameGraphics();

  // Items waiting to be sent to the remote module.
  std::list<REMOTEPACKET> outgoingPackets;
  // The pin table of a simulated component, by pin number.
  HostPinTable pinStates;
  // Input snapshots received from the remote module (guarded by the sheet's
  // input lock).
  std::list<HostPinTable> inputSnapshots;
  int32_t inputsChanged = 0;
  int32_t acceptPeriodic = 0;
  // Pin name to pin number.
  std::map<std::wstring, std::wstring, std::less<>> pinAliases;
  // Pin number to remote pin number, and back.
  std::map<std::wstring, int32_t, std::less<>> remotePinOf;
  std::map<int32_t, std::wstring> pinOfRemote;
  ModelTable registerTable;
  ModelTable memoryTable;
  ModelTable instructionTable;
  std::list<INPUTRECORD> inputRecords;
  std::list<std::wstring> runLog;
  std::list<std::wstring> infoLog;
  // A component's symbol graphics by group number; the objects belong to the
  // component.
  std::map<int32_t, std::list<CDrawingObject*>> graphicGroups;
  // Frame markers appended by EndFrame.
  int64_t frameCount = 0;
  // Graphics added by a running model; the objects belong to the component.
  FrameGraphics dynamicGraphics;
  // Paints the frames; only the thread that paints uses it, under the
  // component's frame lock like the frames.
  FramePainter painter;
  // The picture a running model loads.
  CPixelImage picture;
  // The graphic group last drawn by DrawGroup.
  int32_t currentGroup = -1;
  // What a running model sets for the graphics it adds.
  DrawAttributes drawAttributes;
  // The sheet's indices of the pens and fills the model drew with this run;
  // only the thread that draws uses it.
  StyleIndexCache styleIndices;
  std::list<PRODATA> consumedProData;
  // Guards what the user-interface thread reads while a model writes it on
  // another: the logs and the model tables.
  mutable std::mutex hostLock;
  // The strings handed to the running model.
  HostTextArena handedTexts;
  // The services of the current run; null while none runs.
  HostServices* hostServices = nullptr;
};
