/*
 * Program entry point: the macro supplies main and creates the application object.
 */
#include "app/kestrolin_app.h"

wxIMPLEMENT_APP(CKestrolinApp);
