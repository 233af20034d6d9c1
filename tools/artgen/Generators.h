#pragma once
#include "tools/artgen/Output.h"

// Each generator queues the jobs that draw one family of content.
namespace Artgen {

void AddHands(Output& out);
void AddNails(Output& out);
void AddColors(Output& out);
void AddTools(Output& out);
void AddStencils(Output& out);
void AddAccessories(Output& out);
void AddMarbles(Output& out);
void AddStationArt(Output& out);
void AddParlour(Output& out);
void AddFurnitureShop(Output& out);
void AddFigures(Output& out);
void AddUi(Output& out);
void AddUiScreens(Output& out);
void AddProgressionArt(Output& out);

}  // namespace Artgen
