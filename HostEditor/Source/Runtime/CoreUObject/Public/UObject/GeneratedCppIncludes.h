// What the registration code HeaderTool writes builds on: the parameters of reflected classes,
// structs and enums, property creation from member pointers, and the registration of a module's
// types while its library is loaded.
#pragma once

#include "CoreUObject.h"
#include "Containers/EnumAsByte.h"
#if ENGINE_MAJOR_VERSION >= 5
#include "UObject/ObjectPtr.h"
#endif

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace UECodeGen_Private
{
	struct FMetaDataPairParam
	{
		const TCHAR* Name;
		const TCHAR* Value;
	};

	/** The classes of the object references in a property's type, in the order they appear in it. */
	struct FClassFuncCursor
	{
		UClass* (*const* Funcs)();
		int32 Num;
		int32 Next;

		UClass* Pop()
		{
			check(Funcs && Next < Num);
			return Funcs[Next++]();
		}
	};

	struct FPropertyInit
	{
		FFieldVariant Owner;
		FName Name;
		int32 Offset;
		EPropertyFlags Flags;
	};

	/** The object flags of the properties of compiled-in types. */
	const EObjectFlags PropertyObjectFlags = (EObjectFlags)(RF_Public | RF_MarkAsNative | RF_Transient);

	template<typename T, typename Enable = void>
	struct TPropertyFactory
	{
		static_assert(sizeof(T) == 0, "This C++ type cannot be a reflected property in this host");
	};

	template<typename T>
	struct TIsSpecialPropertyType : std::false_type
	{
	};

#define HOST_SIMPLE_PROPERTY_FACTORY(CppType, PropertyClass)                                               \
	template<>                                                                                             \
	struct TPropertyFactory<CppType>                                                                       \
	{                                                                                                      \
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor&)                             \
		{                                                                                                  \
			return new PropertyClass(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags); \
		}                                                                                                  \
	};                                                                                                     \
	template<>                                                                                             \
	struct TIsSpecialPropertyType<CppType> : std::true_type                                                \
	{                                                                                                      \
	};

	HOST_SIMPLE_PROPERTY_FACTORY(bool, FBoolProperty)
	HOST_SIMPLE_PROPERTY_FACTORY(int8, FInt8Property)
	HOST_SIMPLE_PROPERTY_FACTORY(int16, FInt16Property)
	HOST_SIMPLE_PROPERTY_FACTORY(int32, FIntProperty)
	HOST_SIMPLE_PROPERTY_FACTORY(int64, FInt64Property)
	HOST_SIMPLE_PROPERTY_FACTORY(uint8, FByteProperty)
	HOST_SIMPLE_PROPERTY_FACTORY(uint16, FUInt16Property)
	HOST_SIMPLE_PROPERTY_FACTORY(uint32, FUInt32Property)
	HOST_SIMPLE_PROPERTY_FACTORY(uint64, FUInt64Property)
	HOST_SIMPLE_PROPERTY_FACTORY(float, FFloatProperty)
	HOST_SIMPLE_PROPERTY_FACTORY(double, FDoubleProperty)
	HOST_SIMPLE_PROPERTY_FACTORY(FString, FStrProperty)
	HOST_SIMPLE_PROPERTY_FACTORY(FName, FNameProperty)
	HOST_SIMPLE_PROPERTY_FACTORY(FText, FTextProperty)
#undef HOST_SIMPLE_PROPERTY_FACTORY

	/** enum class (or any enum with a reflected UEnum) members. */
	template<typename T>
	struct TPropertyFactory<T, typename std::enable_if<std::is_enum<T>::value>::type>
	{
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			typedef typename std::underlying_type<T>::type UnderlyingType;
			FEnumProperty* Property = new FEnumProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, (int32)sizeof(T), (int32)alignof(T), StaticEnum<T>());
			const FPropertyInit InnerInit = { FFieldVariant(Property), FName(TEXT("UnderlyingType")), 0, CPF_None };
			Property->AddCppProperty(static_cast<FNumericProperty*>(TPropertyFactory<UnderlyingType>::Create(InnerInit, Classes)));
			return Property;
		}
	};

	template<typename T>
	struct TPropertyFactory<TEnumAsByte<T>>
	{
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor&)
		{
			return new FByteProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, StaticEnum<T>());
		}
	};
	template<typename T>
	struct TIsSpecialPropertyType<TEnumAsByte<T>> : std::true_type
	{
	};

	/** Reflected structs held by value. */
	template<typename T>
	struct TPropertyFactory<T, typename std::enable_if<std::is_class<T>::value && !TIsSpecialPropertyType<T>::value>::type>
	{
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor&)
		{
			return new FStructProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, StaticStruct<T>());
		}
	};

	/** Object references: the class comes from the cursor, so the pointee may be an incomplete type. */
	template<typename T>
	struct TPropertyFactory<T*, typename std::enable_if<!std::is_same<typename std::remove_cv<T>::type, UClass>::value>::type>
	{
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			return new FObjectProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, Classes.Pop());
		}
	};

	template<>
	struct TPropertyFactory<UClass*>
	{
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			Classes.Pop();
			return new FClassProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, UObject::StaticClass(), false);
		}
	};

#if ENGINE_MAJOR_VERSION >= 5
	template<typename T>
	struct TPropertyFactory<TObjectPtr<T>, typename std::enable_if<!std::is_same<typename std::remove_cv<T>::type, UClass>::value>::type>
	{
		static_assert(sizeof(TObjectPtr<T>) == sizeof(T*), "TObjectPtr must have a raw pointer's layout");
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			return new FObjectProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, Classes.Pop(), true);
		}
	};
	template<>
	struct TPropertyFactory<TObjectPtr<UClass>>
	{
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			Classes.Pop();
			return new FClassProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, UObject::StaticClass(), false);
		}
	};
	template<typename T>
	struct TIsSpecialPropertyType<TObjectPtr<T>> : std::true_type
	{
	};
#endif

	template<typename T>
	struct TPropertyFactory<TSubclassOf<T>>
	{
		static_assert(sizeof(TSubclassOf<T>) == sizeof(UClass*), "TSubclassOf must have a raw pointer's layout");
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			return new FClassProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, Classes.Pop(), true);
		}
	};
	template<typename T>
	struct TIsSpecialPropertyType<TSubclassOf<T>> : std::true_type
	{
	};

	template<typename T>
	struct TPropertyFactory<TWeakObjectPtr<T>>
	{
		static_assert(sizeof(TWeakObjectPtr<T>) == sizeof(FWeakObjectPtr), "TWeakObjectPtr must have FWeakObjectPtr's layout");
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			return new FWeakObjectProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, Classes.Pop());
		}
	};
	template<typename T>
	struct TIsSpecialPropertyType<TWeakObjectPtr<T>> : std::true_type
	{
	};

	template<typename T>
	struct TPropertyFactory<TSoftObjectPtr<T>>
	{
		static_assert(sizeof(TSoftObjectPtr<T>) == sizeof(FSoftObjectPtr), "TSoftObjectPtr must have FSoftObjectPtr's layout");
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			return new FSoftObjectProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, Classes.Pop());
		}
	};
	template<typename T>
	struct TIsSpecialPropertyType<TSoftObjectPtr<T>> : std::true_type
	{
	};

	template<typename ElementType>
	struct TScriptArrayOps
	{
		typedef TArray<ElementType> ArrayType;
		static void Construct(void* Array) { new (Array) ArrayType(); }
		static void Destruct(void* Array) { static_cast<ArrayType*>(Array)->~ArrayType(); }
		static void Copy(void* Dest, const void* Src) { *static_cast<ArrayType*>(Dest) = *static_cast<const ArrayType*>(Src); }
		static int32 Num(const void* Array) { return static_cast<const ArrayType*>(Array)->Num(); }
		static uint8* GetData(void* Array) { return (uint8*)static_cast<ArrayType*>(Array)->GetData(); }
		static void Resize(void* Array, int32 NewNum) { static_cast<ArrayType*>(Array)->SetNum(NewNum); }
		static void InsertDefaulted(void* Array, int32 Index, int32 Count)
		{
			for (int32 Added = 0; Added < Count; ++Added)
			{
				static_cast<ArrayType*>(Array)->Insert(ElementType(), Index);
			}
		}
		static void Remove(void* Array, int32 Index, int32 Count) { static_cast<ArrayType*>(Array)->RemoveAt(Index, Count); }
		static const FScriptArrayOps* Get()
		{
			static const FScriptArrayOps Ops = { &Construct, &Destruct, &Copy, &Num, &GetData, &Resize, &InsertDefaulted, &Remove };
			return &Ops;
		}
	};

	template<typename T>
	struct TPropertyFactory<TArray<T>>
	{
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			FArrayProperty* Property = new FArrayProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, (int32)sizeof(TArray<T>), (int32)alignof(TArray<T>), TScriptArrayOps<T>::Get());
			const FPropertyInit InnerInit = { FFieldVariant(Property), Init.Name, 0, CPF_None };
			Property->AddCppProperty(TPropertyFactory<T>::Create(InnerInit, Classes));
			return Property;
		}
	};
	template<typename T>
	struct TIsSpecialPropertyType<TArray<T>> : std::true_type
	{
	};

	template<typename KeyType, typename ValueType>
	struct TScriptMapOps
	{
		typedef TMap<KeyType, ValueType> MapType;
		static void Construct(void* Map) { new (Map) MapType(); }
		static void Destruct(void* Map) { static_cast<MapType*>(Map)->~MapType(); }
		static void Copy(void* Dest, const void* Src) { *static_cast<MapType*>(Dest) = *static_cast<const MapType*>(Src); }
		static int32 Num(const void* Map) { return static_cast<const MapType*>(Map)->Num(); }
		static void ForEach(void* Map, void* Context, bool (*Visitor)(void* Context, const void* Key, void* Value))
		{
			for (auto& Pair : *static_cast<MapType*>(Map))
			{
				if (!Visitor(Context, &Pair.Key, &Pair.Value))
				{
					return;
				}
			}
		}
		static void* Find(void* Map, const void* Key) { return static_cast<MapType*>(Map)->Find(*static_cast<const KeyType*>(Key)); }
		static void* Add(void* Map, const void* Key, const void* Value)
		{
			return &static_cast<MapType*>(Map)->Add(*static_cast<const KeyType*>(Key), *static_cast<const ValueType*>(Value));
		}
		static bool Remove(void* Map, const void* Key) { return static_cast<MapType*>(Map)->Remove(*static_cast<const KeyType*>(Key)) > 0; }
		static void Empty(void* Map) { static_cast<MapType*>(Map)->Empty(); }
		static const FScriptMapOps* Get()
		{
			static const FScriptMapOps Ops = { &Construct, &Destruct, &Copy, &Num, &ForEach, &Find, &Add, &Remove, &Empty };
			return &Ops;
		}
	};

	template<typename KeyType, typename ValueType>
	struct TPropertyFactory<TMap<KeyType, ValueType>>
	{
		static FProperty* Create(const FPropertyInit& Init, FClassFuncCursor& Classes)
		{
			typedef TMap<KeyType, ValueType> MapType;
			FMapProperty* Property = new FMapProperty(Init.Owner, Init.Name, PropertyObjectFlags, Init.Offset, Init.Flags, (int32)sizeof(MapType), (int32)alignof(MapType), TScriptMapOps<KeyType, ValueType>::Get());
			const FString BaseName = Init.Name.ToString();
			const FPropertyInit KeyInit = { FFieldVariant(Property), FName(*(BaseName + TEXT("_Key"))), 0, CPF_None };
			Property->AddCppProperty(TPropertyFactory<KeyType>::Create(KeyInit, Classes));
			const FPropertyInit ValueInit = { FFieldVariant(Property), Init.Name, 0, CPF_None };
			Property->AddCppProperty(TPropertyFactory<ValueType>::Create(ValueInit, Classes));
			return Property;
		}
	};
	template<typename KeyType, typename ValueType>
	struct TIsSpecialPropertyType<TMap<KeyType, ValueType>> : std::true_type
	{
	};

	/** A data member's offset within its class, read from the member pointer: under the Itanium C++
	 * ABI that this host builds with, a pointer to data member holds exactly that offset. Unlike
	 * offsetof it is defined for every class, and it needs no instance. */
	template<typename ContainerType, typename MemberType>
	int32 GetMemberOffset(MemberType ContainerType::*Member)
	{
		static_assert(sizeof(Member) == sizeof(std::ptrdiff_t), "pointers to data members are expected to hold an offset");
		std::ptrdiff_t Offset = 0;
		std::memcpy(&Offset, &Member, sizeof(Offset));
		return (int32)Offset;
	}

	/** Adds the properties of a class or struct under construction, in declaration order. */
	class COREUOBJECT_API FPropertyDefiner
	{
	public:
		explicit FPropertyDefiner(UStruct* InOwner)
			: Owner(InOwner)
		{
		}

		template<typename ContainerType, typename MemberType>
		FProperty* Add(MemberType ContainerType::*Member, const TCHAR* Name, uint64 Flags, const FMetaDataPairParam* MetaData, int32 NumMetaData, UClass* (*const* ClassFuncs)() = nullptr, int32 NumClassFuncs = 0)
		{
			FClassFuncCursor Classes = { ClassFuncs, NumClassFuncs, 0 };
			const FPropertyInit Init = { FFieldVariant(Owner), FName(Name), GetMemberOffset(Member), (EPropertyFlags)Flags };
			FProperty* Property = TPropertyFactory<MemberType>::Create(Init, Classes);
			Finish(Property, MetaData, NumMetaData);
			return Property;
		}

	private:
		void Finish(FProperty* Property, const FMetaDataPairParam* MetaData, int32 NumMetaData);

		UStruct* Owner;
	};

	struct FFunctionParams
	{
		const TCHAR* Name;
		uint32 FunctionFlags;
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
	};

	struct FClassParams
	{
		const TCHAR* Name;
		const TCHAR* PrefixCPP;
		UPackage* (*PackageFunc)();
		UClass* (*SuperClassFunc)();
		UClass* (*WithinClassFunc)();
		UClass::ClassConstructorType Constructor;
		void (*DefineProperties)(FPropertyDefiner&);
		uint32 PropertiesSize;
		uint32 Alignment;
		uint32 ClassFlags;
		const TCHAR* ConfigName;
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
		const FFunctionParams* Functions;
		int32 NumFunctions;
	};

	struct FStructParams
	{
		const TCHAR* Name;
		UPackage* (*PackageFunc)();
		UScriptStruct* (*SuperStructFunc)();
		UScriptStruct::ICppStructOps* (*NewStructOps)();
		void (*DefineProperties)(FPropertyDefiner&);
		uint32 Size;
		uint32 Alignment;
		uint32 StructFlags;
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
	};

	struct FEnumeratorParam
	{
		const TCHAR* Name;
		int64 Value;
	};

	struct FEnumeratorMetaDataParam
	{
		int32 EnumeratorIndex;
		const TCHAR* Name;
		const TCHAR* Value;
	};

	struct FEnumParams
	{
		const TCHAR* Name;
		const TCHAR* CppType;
		UPackage* (*PackageFunc)();
		const FEnumeratorParam* Enumerators;
		int32 NumEnumerators;
		uint8 CppForm;
		const FMetaDataPairParam* MetaData;
		int32 NumMetaData;
		const FEnumeratorMetaDataParam* EnumeratorMetaData;
		int32 NumEnumeratorMetaData;
	};

	/** Build the reflection object into Out the first time; Out is set before properties are built,
	 * so types that refer to each other resolve. */
	COREUOBJECT_API void ConstructUClass(UClass*& OutClass, const FClassParams& Params);
	COREUOBJECT_API void ConstructUScriptStruct(UScriptStruct*& OutStruct, const FStructParams& Params);
	COREUOBJECT_API void ConstructUEnum(UEnum*& OutEnum, const FEnumParams& Params);
	/** PackageFlags: what the module is besides compiled in (PKG_EditorOnly for an editor module), as the header tool writes it. */
	COREUOBJECT_API void ConstructUPackage(UPackage*& OutPackage, const TCHAR* PackageName, uint32 PackageFlags);

	struct FCompiledInType
	{
		UField* (*Construct)();
		void (*Reset)();
	};

	/** Registers a generated file's types in their package when its library loads; when the library
	 * unloads, the package's types, every object of its classes and everything those own go away. */
	class COREUOBJECT_API FRegisterCompiledInInfo
	{
	public:
		FRegisterCompiledInInfo(const TCHAR* InPackageName, const FCompiledInType* InTypes, int32 InNumTypes);
		~FRegisterCompiledInInfo();
		FRegisterCompiledInInfo(const FRegisterCompiledInInfo&) = delete;
		FRegisterCompiledInInfo& operator=(const FRegisterCompiledInInfo&) = delete;

	private:
		const TCHAR* PackageName;
	};
}
