// Typed access to the reflection objects of classes, structs and enums.
#pragma once

class UClass;
class UScriptStruct;
class UEnum;

template<typename ClassType>
UClass* StaticClass()
{
	return ClassType::StaticClass();
}

/** Specialised for each reflected struct in its generated header. */
template<typename StructType>
UScriptStruct* StaticStruct();

/** Specialised for each reflected enum in its generated header. */
template<typename EnumType>
UEnum* StaticEnum();
