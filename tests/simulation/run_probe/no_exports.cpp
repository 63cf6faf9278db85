// A shared library in the model folder that is no model: it exports nothing.
namespace {
int unused = 0;
}
int* NoExportsMarker() { return &unused; }
