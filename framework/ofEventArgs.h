#pragma once

// Payload of the core events; carries nothing.
class ofEventArgs {};
