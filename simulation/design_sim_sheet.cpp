/*
 * Presents an open sheet document to a simulation run. Components, locks and options are taken
 * from the sheet at each call and nothing is cached, so the sheet must outlive this object.
 */
#include "simulation/design_sim_sheet.h"

#include "document/kestrolin_doc.h"
#include "schematic/draw_method.h"
#include "schematic/object_kinds.h"

std::vector<CDrawingObject*> CDesignSimSheet::PlacedComponents() {
  std::vector<CDrawingObject*> components;
  for (const auto& object : sheet_.objects) {
    // The list holds bare pointers: it does not keep the objects alive once the sheet drops them.
    if (object->GetType() == object_kinds::kMethod.typeCode) components.push_back(object.get());
  }
  return components;
}

std::recursive_timed_mutex& CDesignSimSheet::SimLock() { return sheet_.SimLock; }

std::recursive_mutex& CDesignSimSheet::InputLock() { return sheet_.InputLock; }

SimParameters CDesignSimSheet::GetSimParameters() {
  const DesignOptions& o = sheet_.options;
  SimParameters p;
  p.SimType = o.SimType;
  p.SimExecCountPerTime = o.SimExecCountPerTime;
  p.SimRefreshInterval = o.SimRefreshInterval;
  p.SimPeriodInterval = o.SimPeriodInterval;
  p.SimTimeAfterExec = o.SimTimeAfterExec;
  p.WriteRemoteInterval = o.WriteRemoteInterval;
  p.ReadRemoteInterval = o.ReadRemoteInterval;
  p.DecodeRemoteInterval = o.DecodeRemoteInterval;
  p.EncodeRemoteInterval = o.EncodeRemoteInterval;
  p.WriteRemoteTimeOut = o.WriteRemoteTimeOut;
  p.ReadRemoteTimeOut = o.ReadRemoteTimeOut;
  p.DecodeRemoteCount = o.DecodeRemoteCount;
  p.EncodeRemoteCount = o.EncodeRemoteCount;
  p.AllowShowRunInfo = o.AllowShowRunInfo;
  p.SampleTimeValue = o.SampleTimeValue;
  p.SampleTimeUnit = o.SampleTimeUnit;
  // Clamping works on the copy, so the sheet's options keep the value they were loaded with.
  return p.Clamped();
}

void CDesignSimSheet::SetSimPeriodInterval(int32_t period) {
  // Stored as given; GetSimParameters applies the range when it next reads the value.
  sheet_.options.SimPeriodInterval = period;
}

void CDesignSimSheet::DiscardCompleteFrames() {
  for (CDrawingObject* component : PlacedComponents()) {
    // The cast passes over an object that has the type code but is no CDrawMethod.
    if (auto* method = dynamic_cast<CDrawMethod*>(component)) method->DiscardCompleteFrames();
  }
}
