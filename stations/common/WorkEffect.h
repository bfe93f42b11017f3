#pragma once

namespace cake {

class World;

/// The work effect where a machine works: the particle burst of "TaskP" + a random 1..15 and
/// the sounds "Front" + a random 1..11 and "Task" + a random 1..11 (three independent draws).
/// Callers place "TaskParit" first where their scene says.
void playWorkEffect(World& world);

}  // namespace cake
