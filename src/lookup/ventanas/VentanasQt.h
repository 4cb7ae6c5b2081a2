#pragma once

// Installs the list and tree windows as the lookup object's windows.
void InstalaVentanasConsulta();
