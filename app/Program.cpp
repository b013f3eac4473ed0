/*
 * The program body that main passes to RunProgram with the platform.
 */
#include "Program.h"

#include "Unit1.h"
#include "ui/application/Application.h"

void Brindlow() {
  ui::Application->Initialize();
  ui::Application->CreateForm(Form1);
  ui::Application->Run();
}
